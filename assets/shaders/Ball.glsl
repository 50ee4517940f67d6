// The ball: the lit surface of Standard (one sun, hemisphere ambient, rim light, emission, fog)
// with a dark edge at the silhouette, so a bright ball still reads on a glowing tile.
#define SILHOUETTE_EDGE 1
#include Standard
