#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>

// The cookies of one update client, shared by all its requests and emptied
// when a check starts.
class TUpdateCookieJar : public QNetworkCookieJar
{
    Q_OBJECT

public:
    using QNetworkCookieJar::QNetworkCookieJar;
    void Clear() { setAllCookies({}); }
};
