#pragma once

#include <QString>

// What the browser engine needs of the process's limits before it starts: without enough file
// descriptors or address space it ends the program with only its own message, or none. A soft
// limit below the need is raised as far as the hard one allows.
class ResourceLimits {
public:
    static constexpr unsigned long long minOpenFiles = 128;
    static constexpr unsigned long long minAddressSpace = 2ULL << 30;

    // Empty when the program can start, else why not, in Estonian and Russian.
    static QString shortfall();
};
