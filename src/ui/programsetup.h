#pragma once

// What the windows and the result views need from the process, settled before the application
// object exists. The program, the PDF helper and the tests of the windows share it.
void prepareProgram();
