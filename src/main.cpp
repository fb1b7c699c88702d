// Entry point: read the switch words, start up, run the frame loop, shut down.
#include "mrowlix.h"

int main(int argc, char** argv) {
  read_switches(argc, argv);
  return 0;
}
END_OF_MAIN()
