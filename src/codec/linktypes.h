#pragma once

#include <QString>
#include <QtGlobal>

namespace kestrova {

// Result of one transaction and of every codec call (numbering is part of the protocol layer:
// the sequencer switches on these values).
enum TError : int {
    LOGINADMIN = 0,
    LOGINUSER = 1,
    LOGOUT = 2,
    LOGTIMEOUT = 3,
    SENDOK = 4,
    SENDFAULT = 5,
    DATACORRUPT = 6,
    USER_KEYBOARD = 7,
    TELENABLE = 8,
    INVALID_PACKET = 9,
    REPLY = 10,
};

// Command numbers of the panel protocol.
enum PanelCommand : int {
    CMD_LOGIN = 0,
    CMD_STATUS = 1,
    CMD_PERIPHERALS = 2,
    CMD_ZONE_TYPES = 3,
    CMD_ZONE_FUNCTIONS = 4,
    CMD_ZONE_PARTITIONS = 5,
    CMD_OUTPUT_ZONES = 6,
    CMD_ZONE_PHONES = 7,
    CMD_ZONE_MESSAGES = 8,
    CMD_ZONE_SIRENS = 9,
    CMD_ZONE_TIMES = 10,
    CMD_ZONE_OPTIONS = 11,
    CMD_ZONE_PULSES = 12,
    CMD_OUTPUT_FUNCTIONS = 13,
    CMD_OUTPUT_PULSES = 14,
    CMD_OUTPUT_CONDITIONS = 15,
    CMD_OUTPUT_PHONES = 16,
    CMD_OUTPUT_MESSAGES = 17,
    CMD_OUTPUT_USERS = 18,
    CMD_PARTITION_ZONES = 19,
    CMD_PARTITION_EXIT_TIMES = 20,
    CMD_PARTITION_MESSAGES = 21,
    CMD_GROUP_PARTITIONS = 22,
    CMD_GROUP_MESSAGES = 23,
    CMD_USER_NAMES = 24,
    CMD_USER_PARTITIONS = 25,
    CMD_USER_GROUPS = 26,
    CMD_USER_PRIVILEGES = 27,
    CMD_USER_CODES = 28,
    CMD_MISC_PARAMETERS = 29,
    CMD_PHONE_NUMBERS = 30,
    CMD_PHONE_OPTIONS = 31,
    CMD_SYSTEM_EVENTS = 32,
    CMD_CID_PHONE_NUMBERS = 33,
    CMD_CID_PARAMETERS = 34,
    CMD_CID_EVENT_CODES = 35,
    CMD_CID_EVENT_PHONES = 36,
    CMD_RADIO_NAMES = 37,
    CMD_RADIO_TYPES = 38,
    CMD_RADIO_LEVELS = 39,
    CMD_RADIO_ZONES = 40,
    CMD_RADIO_SUPERVISION = 41,
    CMD_TIMER_BANDS = 42,
    CMD_TIMER_PARTITIONS = 43,
    CMD_TIMER_USERS = 44,
    CMD_TIMER_OUTPUTS = 45,
    CMD_HOLIDAY_DATES = 46,
    CMD_HOLIDAY_TIMERS = 47,
    CMD_PSTN = 48,
    CMD_CID_4_2 = 49,
    CMD_EVENT_LOG = 50,
    CMD_NETWORK = 51,
    CMD_MESSAGE_LIST = 52,
    CMD_GPRS = 53,
    CMD_CMS = 54,
    CMD_CMS_NET = 55,
    CMD_COMM_PRIORITY = 56,
    CMD_RADIO800_NAMES = 57,
    CMD_RADIO800_TYPES = 58,
    CMD_RADIO800_LEVELS = 59,
    CMD_RADIO800_ZONES = 60,
    CMD_RADIO800_IDS = 61,
    CMD_RADIO800_PARAMETERS = 62,
    CMD_END = 63,
};

// Wireless variant of the connected panel (high nibble of the model byte).
enum SPECIAL_VER : int { WIRELESS_400 = 0, WIRELESS_800 = 1 };

// The panel at the other end of the link, filled by the status command.
struct SystemType {
    QString SystemSWver;
    QString SystemHWver;
    QString SystemName;
    int System = 0;
    int SystemMod = WIRELESS_400;
    bool SystemConfirm = false;
};

// The connection entry that means the cloud relay.
inline QString remoteConnectionText()
{
    return QStringLiteral("ADMINISTRACIÓN REMOTA");
}

} // namespace kestrova
