#include "ui/browser/resschemehandler.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

const QByteArray ResSchemeHandler::scheme = QByteArrayLiteral("res");

void ResSchemeHandler::registerScheme()
{
    QWebEngineUrlScheme res(scheme);
    res.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Secure, so that a page loaded from memory may show its images.
    res.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(res);
}

QString ResSchemeHandler::resourceFor(const QUrl &url)
{
    if (url.scheme() != QLatin1String(scheme))
        return {};
    const QStringList parts = url.path().split(QLatin1Char('/'));
    if (parts.size() < 2 ||
        parts.at(parts.size() - 2).compare(QLatin1String("gif"), Qt::CaseInsensitive) != 0)
        return {};
    const QString name = parts.last().toLower();
    if (name != QLatin1String("sinine") && name != QLatin1String("punane"))
        return {};
    return QStringLiteral(":/gif/%1.gif").arg(name);
}

void ResSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QString resource = resourceFor(job->requestUrl());
    QFile file(resource);
    if (resource.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *body = new QBuffer(job);
    body->setData(file.readAll());
    body->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("image/gif"), body);
}
