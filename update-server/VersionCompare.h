#pragma once

#include <QString>

// Compares dotted version numbers part by part as numbers ("1.10" > "1.9");
// missing parts count as 0, a part that is not a number as 0. Returns <0, 0, >0.
int CompareVersions(const QString& A, const QString& B);
