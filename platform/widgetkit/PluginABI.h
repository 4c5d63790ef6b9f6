#pragma once

/* The boundary between the widget host and its plug-ins (the widget extension and the intents
 * extension). Only C types and archive bytes cross it: each side links its own copy of the
 * platform, so no C++ object, allocator or singleton is shared.
 *
 * A plug-in exports exactly one function, STRATOVANE_PLUGIN_ENTRY, whose name carries the
 * version of this boundary. The host calls it once after dlopen with its services and gets
 * the plug-in's functions back; a plug-in of another version exports another name and the
 * host refuses it. Texts are UTF-8 and NUL-terminated. Texts a plug-in returns are its own
 * allocations, given back with `free_text`; texts the host passes are valid during the call. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define STRATOVANE_PLUGIN_ABI_VERSION 1
#define STRATOVANE_PLUGIN_ENTRY stratovane_plugin_v1
#define STRATOVANE_PLUGIN_ENTRY_NAME "stratovane_plugin_v1"
#define STRATOVANE_PLUGIN_ENTRY_PREFIX "stratovane_plugin_v"

typedef struct _cairo cairo_t;

/* Widget families, as the host and the plug-ins number them. */
enum {
    STRATOVANE_FAMILY_SYSTEM_SMALL = 0,
    STRATOVANE_FAMILY_SYSTEM_MEDIUM = 1,
    STRATOVANE_FAMILY_ACCESSORY_CIRCULAR = 2
};

/* Reload policies of a timeline. */
enum { STRATOVANE_RELOAD_AT_END = 0, STRATOVANE_RELOAD_AFTER = 1, STRATOVANE_RELOAD_NEVER = 2 };

/* What the host offers a plug-in. Every function may be called from any thread. */
typedef struct StratovaneHostServices {
    uint32_t abi_version;        /* STRATOVANE_PLUGIN_ABI_VERSION */
    const char* resource_folder; /* the plug-in's own resources: strings/, assets/, symbols/ */
    const char* home;            /* STRATOVANE_HOME of the host */
    const char* settings_file;   /* the settings override file, or "" */
    const char* language;        /* two-letter code, or "" for the environment's */
    void* context;               /* handed back to every function below */
    void (*log)(void* context, const char* line);
    /* Asks for new timelines of every widget of the plug-in; the host coalesces requests. */
    void (*reload_all_timelines)(void* context);
    /* Runs `work(work_context)` on the host's main thread `delay` seconds from now; an item the
     * host drops without running it (its queue ends first) is given to `drop(work_context)`. */
    void (*post_to_main)(void* context, double delay, void (*work)(void* work_context),
                         void (*drop)(void* work_context), void* work_context);
    double (*monotonic_now)(void* context); /* seconds, the main queue's clock */
    double (*wall_now)(void* context);      /* seconds since 1970 */
} StratovaneHostServices;

typedef struct StratovaneWidgetInfo {
    const char* kind;
    const char* intent_class; /* the configuration intent's class tag */
    const char* display_name; /* localised */
    const char* description;  /* localised */
    const int* families;      /* in the order declared */
    int family_count;
    int content_margins_disabled;
} StratovaneWidgetInfo;

/* An entry and a timeline live in the plug-in; the host holds them through these handles. */
typedef struct StratovaneEntry StratovaneEntry;
typedef struct StratovaneTimeline StratovaneTimeline;

typedef struct StratovaneContext {
    int family;
    double width, height; /* points */
    int is_preview;
} StratovaneContext;

/* Called once per timeline request, from any thread; the host owns the timeline afterwards. */
typedef void (*StratovaneTimelineDone)(void* request_context, StratovaneTimeline* timeline);

typedef struct StratovaneDrawOptions {
    double width, height; /* points */
    double scale;         /* device pixels per point */
    int dark;             /* dark appearance */
    int redacted;         /* draw as a placeholder */
} StratovaneDrawOptions;

/* One choice of an intent parameter: the archive of the intent with that value set, and the
 * text the edit sheet shows. */
typedef struct StratovaneOption {
    char* archive;
    char* display_string;
} StratovaneOption;

typedef struct StratovanePluginFunctions {
    uint32_t abi_version;
    void (*free_text)(char* text);

    /* The widget extension's part; widget_count gives 0 in a plug-in without widgets. */
    int (*widget_count)(void);
    int (*widget_info)(int index, StratovaneWidgetInfo* info); /* 0 for an index out of range */
    /* The placeholder, at once; NULL for an unknown kind. */
    StratovaneEntry* (*placeholder)(const char* kind, const StratovaneContext* context);
    /* A snapshot: `done` is called before the function returns. */
    void (*snapshot)(const char* kind, const char* intent_archive, const StratovaneContext* context,
                     StratovaneTimelineDone done, void* request_context);
    /* A timeline: returns at once; `done` is called exactly once later, from any thread. */
    void (*timeline)(const char* kind, const char* intent_archive, const StratovaneContext* context,
                     StratovaneTimelineDone done, void* request_context);
    int (*timeline_entry_count)(const StratovaneTimeline* timeline);
    /* The entry at `index`, a new handle of its own. */
    StratovaneEntry* (*timeline_entry)(const StratovaneTimeline* timeline, int index);
    /* The policy; `after` receives the date for STRATOVANE_RELOAD_AFTER. */
    int (*timeline_policy)(const StratovaneTimeline* timeline, double* after);
    void (*timeline_free)(StratovaneTimeline* timeline);
    double (*entry_date)(const StratovaneEntry* entry);
    void (*entry_free)(StratovaneEntry* entry);
    /* Draws the entry's face of `family` into `cr`, whose origin is the face's top left corner
     * in points; returns the face's link (NULL when it sets none), freed with free_text. Main
     * thread only. */
    char* (*entry_draw)(const StratovaneEntry* entry, int family, cairo_t* cr,
                        const StratovaneDrawOptions* options);

    /* The intents extension's part; NULL in a plug-in without intents. */
    /* The options of the intent's parameter; the list is freed with free_options. */
    int (*intent_options)(const char* intent_class, const char* intent_archive, StratovaneOption** options);
    void (*free_options)(StratovaneOption* options, int count);
    /* The default value of the parameter as an intent archive, or NULL for none. */
    char* (*intent_default)(const char* intent_class, const char* intent_archive);
} StratovanePluginFunctions;

typedef const StratovanePluginFunctions* (*StratovanePluginEntry)(const StratovaneHostServices* services);

#ifdef __cplusplus
}
#endif
