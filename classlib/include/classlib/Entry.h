// The program's entry point, which the platform's own entry calls between creating
// and destroying the application object.
#pragma once

int ProgramEntry();
