#include "app/AppWindowContent.h"

#include "app/ContentView.h"

platform::view::View windowContent(StratovaneApp& app) {
    return platform::view::View(ContentView{})
        .environmentObject(app.settings)
        .environmentObject(app.store)
        .environmentObject(app.iconNames)
        .environmentObject(app.networkMonitor());
}
