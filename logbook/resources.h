#ifndef KOVA_LOGBOOK_RESOURCES_H
#define KOVA_LOGBOOK_RESOURCES_H

// Registers the built-in reference files (":/cty.dat" and the others) of
// this static library; safe to call any number of times from any thread.
void logbook_resources();

#endif
