// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Wirevane developers
#include "net/InternetProbe.h"

namespace wv {

ProbeAnswer ClassifyHttpAnswer(int status, const QByteArray& bodyStart, const QByteArray& expect,
                               const QUrl& url, const QByteArray& location) {
    using Kind = ProbeAnswer::Kind;
    ProbeAnswer a;
    a.reason = QStringLiteral("HTTP %1").arg(status);
    const bool portal = (status >= 300 && status < 400) || status == 511 ||
                        (status == 200 && (expect.isEmpty() || !bodyStart.startsWith(expect)));
    if (status == 204 || (status == 200 && !expect.isEmpty() && bodyStart.startsWith(expect))) {
        a.kind = Kind::Internet;
    } else if (portal) {
        a.kind = Kind::CaptivePortal;
        const QUrl target = url.resolved(QUrl::fromEncoded(location.trimmed()));
        // Only a web page is offered to the browser; anything else falls back to the probe's
        // own address, which the portal will redirect again.
        const bool web =
            !location.trimmed().isEmpty() && target.isValid() &&
            (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https"));
        a.signInPage = web ? target : url;
    } else {
        a.kind = Kind::NoInternet;
    }
    return a;
}

namespace {
// "host:port" or "scheme://user:pass@host:port/..." as environment variables write a proxy.
QNetworkProxy parseProxy(const QByteArray& value) {
    QByteArray text = value.trimmed();
    if (text.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    if (!text.contains("://"))
        text.prepend("http://");
    const QUrl u = QUrl::fromEncoded(text);
    if (!u.isValid() || u.host().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QString scheme = u.scheme().toLower();
    QNetworkProxy::ProxyType type = QNetworkProxy::HttpProxy;
    if (scheme.startsWith(QLatin1String("socks")))
        type = QNetworkProxy::Socks5Proxy;
    else if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const int port = u.port(type == QNetworkProxy::Socks5Proxy ? 1080 : 8080);
    return QNetworkProxy(type, u.host(), static_cast<quint16>(port), u.userName(), u.password());
}

bool bypassed(const QString& host, const QByteArray& noProxy) {
    for (QByteArray entry : noProxy.split(',')) {
        entry = entry.trimmed().toLower();
        if (entry.isEmpty())
            continue;
        if (entry == "*")
            return true;
        if (const int colon = entry.lastIndexOf(':'); colon > 0 && !entry.contains(']'))
            entry.truncate(colon); // a port is not compared
        QString suffix = QString::fromLatin1(entry);
        if (suffix.startsWith(QLatin1Char('.')))
            suffix.remove(0, 1);
        if (host == suffix || host.endsWith(QLatin1Char('.') + suffix))
            return true;
    }
    return false;
}
} // namespace

QNetworkProxy ProxyFromEnvironment(const QUrl& url,
                                   const std::function<QByteArray(const char*)>& env) {
    const QString host = url.host().toLower();
    QByteArray noProxy = env("no_proxy");
    if (noProxy.isEmpty())
        noProxy = env("NO_PROXY");
    if (bypassed(host, noProxy))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const bool https = url.scheme() == QLatin1String("https");
    QByteArray value = env(https ? "https_proxy" : "http_proxy");
    if (value.isEmpty())
        value = env(https ? "HTTPS_PROXY" : "HTTP_PROXY");
    return parseProxy(value);
}

} // namespace wv
