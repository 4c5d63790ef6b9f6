#include "app/AppWindowContent.h"

#include "app/ContentView.h"
#include "ui/popups/ZephrinPopupsModifier.h"

platform::view::View windowContent(StratovaneApp& app) {
    // The environment objects wrap the popup container, so the popups see them too.
    return zephrinPopups(platform::view::View(ContentView{}), app.ratingPopUp)
        .environmentObject(app.settings)
        .environmentObject(app.store)
        .environmentObject(app.iconNames)
        .environmentObject(app.networkMonitor());
}
