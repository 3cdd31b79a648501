#pragma once

#include <QByteArray>
#include <QString>

// The single-byte code pages of the two result pages.
enum class CodePage { Windows1257, Windows1251 };

// Encodes text for an HTML page in the given code page. A character the code page lacks
// becomes a numeric character reference, which the browser reads back as that character.
QByteArray toPageBytes(QStringView text, CodePage codePage);

// Decodes page bytes; a byte the code page leaves undefined becomes U+FFFD.
QString fromPageBytes(QByteArrayView bytes, CodePage codePage);
