#pragma once

#include <QString>

namespace kestrova {

class TDM;

// Time and date texts as the rules correct them. `sep` is the system separator. A part with a
// blank or any other non-digit counts as blank and becomes "00".
QString correctPulseTime(const QString& text, const QString& sep);  // "hh:mm:ss", at most 17:59:59
QString correctTimerTime(const QString& text, const QString& sep);  // "hh:mm", at most 23:59
QString correctPeriodDate(const QString& text, const QString& sep); // "dd/mm", at most 31/12

// The two warnings of the user code rule.
QString sameUserCodeWarning();
QString installerCodeWarning();

// While one lives, the field rules show no warning (the program builds rows itself).
class QuietRules {
public:
    explicit QuietRules(TDM& tdm);
    ~QuietRules();
    QuietRules(const QuietRules&) = delete;
    QuietRules& operator=(const QuietRules&) = delete;

private:
    TDM& tdm_;
};

} // namespace kestrova
