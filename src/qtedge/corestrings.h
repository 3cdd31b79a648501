#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// The one place where the Qt programs meet the core's strings: the core's text is UTF-8 in
// std::string, its pages and files are bytes in std::string.

inline QString qt(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline QByteArray qtBytes(std::string_view bytes)
{
    return {bytes.data(), qsizetype(bytes.size())};
}

inline std::string core(QStringView text)
{
    return text.toUtf8().toStdString();
}

inline std::string_view coreBytes(QByteArrayView bytes)
{
    return {bytes.data(), std::size_t(bytes.size())};
}
