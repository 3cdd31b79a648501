#pragma once

#include <string_view>

// The files the core carries, built into it from src/resources.
namespace embedded {
std::string_view tulemused();   // the Estonian results template, Windows-1257
std::string_view tulemusedru(); // the Russian results template, Windows-1251
std::string_view sinine();      // GIF of a filled bar cell
std::string_view punane();      // GIF of an empty bar cell
} // namespace embedded
