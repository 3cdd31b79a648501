#pragma once

#include "questionnaire/itembank.h"

class QWebEngineView;

// What a screen reader needs of a shown page and its bytes do not say: the page's language,
// header cells and section headings, a text for each row of bar images (the points), and a
// spoken marker on the three highlighted types, which also get a mark beside their colour.
// Only the document on show changes, through the program's own script world; the page bytes
// that are saved, printed by the report command or compared stay as they were. The arrow keys
// then walk the page a line or a table row at a time, for a screen reader to speak each.
void describeResultsPage(QWebEngineView *view, Language language);
void describeProfessionsPage(QWebEngineView *view);
// Moves the page's focus to its title, so that a screen reader that follows focus reads the
// page from its start.
void focusPageTitle(QWebEngineView *view);
