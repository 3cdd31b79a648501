#pragma once

#include "qtedge/corestrings.h"

#include <QTest>

#include <string>

// A failed comparison of the core's strings shows them.
template <> inline char *QTest::toString<std::string>(const std::string &text)
{
    return qstrdup(text.c_str());
}

// Test tables may hold the core's strings as they are.
Q_DECLARE_METATYPE(std::string)

using namespace std::string_literals;
