/*
 * Answers the link layer from public members that a test presets before a run and reads back
 * afterwards; posts are only counted.
 */
#pragma once

#include "codec/linkdata.h"

#include <QMap>
#include <QStringList>

namespace kestrova::test {

// The installation as the link layer sees it, held in memory.
class MemoryLinkData : public LinkData {
public:
    int modelIndex() override { return model; }
    QString modelName(int index) override;
    // A field that was not set reads as an empty string.
    QString installationText(const QString& field) override { return fields.value(field); }
    void setInstallationText(const QString& field, const QString& value) override
    {
        fields[field] = value;
    }
    void postInstallation() override { ++installationPosts; }
    void postAllDataSets() override { ++allPosts; }
    void beginSection(const QStringList& dataSets) override;
    void endSection() override;

    int model = 2;
    QMap<QString, QString> fields{{QStringLiteral("_PswTeleGestione"), QStringLiteral("123456")}};
    int installationPosts = 0;
    int allPosts = 0;
    // Zero after a run means that begin and end calls balanced; sectionLog shows their order.
    int openSections = 0;
    QStringList sectionLog;
};

} // namespace kestrova::test
