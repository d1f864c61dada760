/*
 * Answers questions about outputs from plain values, so the page can ask again whenever the model
 * or a record changes. Functions are recognised by comparing display names looked up by code,
 * icons by the position of the output, and condition lists by the model index.
 */
#include "ui/pages/outputs/outputlogic.h"

#include "lang/vocabulary.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// The name of a function code; the names are the same in every model's list.
QString functionNamed(const QString& code)
{
    const qsizetype i = OutputFunctionCodes2().indexOf(code);
    return i < 0 || i >= OutputFunctionNames2().size() ? QString() : OutputFunctionNames2().at(i);
}

} // namespace

OutputPanel panelForFunction(const QString& function)
{
    // Must come first: functionNamed() gives an empty name for an unknown code, and an empty
    // function would match it.
    if (function.isEmpty())
        return OutputPanel::None;
    if (function == functionNamed(u"I"_s))
        return OutputPanel::Zones;
    if (function == functionNamed(u"U"_s) || function == functionNamed(u"W"_s))
        return OutputPanel::Users;
    return OutputPanel::None;
}

int outputIconIndex(int r, int boardOutputs, int expOutRows, const QList<bool>& expansionEnabled,
                    bool isKeypadKey)
{
    if (isKeypadKey)
        return 29;
    if (r <= boardOutputs)
        return 7;
    const int e = r - boardOutputs;
    if (e > 3 * expOutRows)
        return 14;
    // With 4 board outputs and 2 expansion rows, outputs 5 to 7 give k = 0 and 8 to 10 give k = 1;
    // output 11 has e = 7, above 6, and has already left with 14.
    const int k = (e - 1) / 3; // 0-based expansion row
    return k < expansionEnabled.size() && expansionEnabled.at(k) ? 30 : 14;
}

QStringList conditionItems(int modelIndex)
{
    switch (modelIndex) {
    case 1:
    case 2:
    case 4:
    case 5: return OutputConditionNames4();
    case 3:
    case 6:
    case 7: return OutputConditionNames8();
    default: return {};
    }
}

} // namespace kestrova
