// The program's MediaInfo reader ("kavrinMediaInfo64", "kavrinMediaInfo" in a 32-bit build): reads
// media facts through a MediaInfo library of its own for the program that started it, one file per
// request on its standard input, until that input ends (see core/mediainforeader.h). Not for users.
#include "core/mediainforeader.h"

#include <unistd.h>

int main()
{
    return RunMediaInfoReader(STDIN_FILENO, STDOUT_FILENO);
}
