#pragma once

// Gives the program's widgets the roles a screen reader expects: a plain top-level widget is a
// window, a plain frame a pane (or a grouping once it has a name), a clickable panel a button,
// and the web views' hidden drawing windows nothing a screen reader would stop at.
// Orca takes the nearest frame role for the window and drops focus events inside any other,
// so no panel may keep Qt's default role for frames. Installing again puts it before the
// factories installed since.
void installAccessibleFactory();
