#include "VersionCompare.h"

#include <QStringList>

#include <algorithm>

int CompareVersions(const QString& A, const QString& B)
{
    const QStringList a = A.split(QLatin1Char('.'));
    const QStringList b = B.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qulonglong x = i < a.size() ? a[i].trimmed().toULongLong() : 0;
        const qulonglong y = i < b.size() ? b[i].trimmed().toULongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
