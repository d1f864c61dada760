#pragma once

#include <QString>

namespace kestrova {

class DataModule;

// Time and date texts as the rules correct them. `sep` is the system separator. A part with a
// blank or any other non-digit counts as blank and becomes "00".
QString correctPulseTime(const QString& text, const QString& sep);  // "hh:mm:ss", at most 17:59:59
QString correctTimerTime(const QString& text, const QString& sep);  // "hh:mm", at most 23:59
QString correctPeriodDate(const QString& text, const QString& sep); // "dd/mm", at most 31/12

// Whether a typed time or date is one the field holds as it is, before any correction: every
// digit there, hours up to the field's limit, minutes and seconds up to 59; a date is a day its
// month has (29/02 included) or "00/00", no date.
bool isWholePulseTime(const QString& text, const QString& sep); // up to 17:59:59
bool isWholeTimerTime(const QString& text, const QString& sep); // up to 23:59
bool isWholePeriodDate(const QString& text, const QString& sep);

// The two warnings of the user code rule.
QString sameUserCodeWarning();
QString installerCodeWarning();

// While one lives, the field rules show no warning (the program builds rows itself).
class QuietRules {
public:
    explicit QuietRules(DataModule& tdm);
    ~QuietRules();
    QuietRules(const QuietRules&) = delete;
    QuietRules& operator=(const QuietRules&) = delete;

private:
    DataModule& tdm_;
};

} // namespace kestrova
