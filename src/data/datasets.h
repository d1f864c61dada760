#pragma once

// Every dataset of the data module: X(section) gives CDSet_<section>; the master comes first.
#define KESTROVA_DATASETS(X)                                                                       \
    X(Kestrova)                                                                                    \
    X(Ingressi)                                                                                    \
    X(Uscite)                                                                                      \
    X(InLink)                                                                                      \
    X(UserLink)                                                                                    \
    X(Utenti)                                                                                      \
    X(Programmi)                                                                                   \
    X(Group)                                                                                       \
    X(Partial)                                                                                     \
    X(Log)                                                                                         \
    X(Timer)                                                                                       \
    X(TimerProg)                                                                                   \
    X(ContactID)                                                                                   \
    X(ContactID_Eventi)                                                                            \
    X(Phone)                                                                                       \
    X(ExpIngressi)                                                                                 \
    X(ExpUscite)                                                                                   \
    X(ExpRadio)                                                                                    \
    X(ExpGSM)                                                                                      \
    X(ExpIP)                                                                                       \
    X(Tastiere)                                                                                    \
    X(Prese)                                                                                       \
    X(Leds)                                                                                        \
    X(ParVari)                                                                                     \
    X(Parziali)                                                                                    \
    X(Zone)                                                                                        \
    X(DeviceRadio)                                                                                 \
    X(DeviceRadio800)                                                                              \
    X(ZoneRadio)                                                                                   \
    X(Eventi_Sistema)                                                                              \
    X(Time_Day)                                                                                    \
    X(Time_Timers)                                                                                 \
    X(Time_Uscite)                                                                                 \
    X(Time_Parziali)                                                                               \
    X(Time_Utenti)                                                                                 \
    X(Time_Esclusione_Data)                                                                        \
    X(FPT)                                                                                         \
    X(Messaggi)                                                                                    \
    X(Adattamento)
