/* A plug-in of another boundary version: it exports the entry of version 2 only. */
#include <stddef.h>

__attribute__((visibility("default"))) const void* stratovane_plugin_v2(const void* services) {
    (void)services;
    return NULL;
}
