#pragma once

// The six interest types as the class overview explains them, by type number 1 to 6: the
// international (RIASEC) letter and a one-line description in Estonian and Russian, in UTF-8.
struct TypeLegend {
    char international;
    const char *etLine;
    const char *ruLine;
};

// type 1..6
const TypeLegend &typeLegend(int type);
