#include "platform/qt/FontFamilies.h"

#include <QFontDatabase>

namespace platform::qt {

QString FamilyName(const QString& family) {
    const QString name = family.trimmed();
    if (!name.endsWith(QLatin1Char(']'))) {
        return name;
    }
    const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
    return open > 0 ? name.left(open) : name;
}

QStringList ScalableFamilyNames() {
    QStringList names;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (QFontDatabase::isSmoothlyScalable(family)) {
            names.append(FamilyName(family));
        }
    }
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

}  // namespace platform::qt
