// Text from outside the game (a file's bytes or name, a command-line word, a packet) as a
// message may quote it: every byte that a terminal or the screen's font would not show as
// itself is written as \xNN, so that no quoted byte can move the cursor, ring, recolour the
// terminal or cut the line short.
#ifndef MROWLIX_SIM_ESCAPED_H
#define MROWLIX_SIM_ESCAPED_H

#include <string>

// The bytes with each one outside printable ASCII as \xNN and a backslash as \\.
std::string escaped(const std::string& bytes);

#endif
