#pragma once

#include "platform/observe/ObservableObject.h"
#include "state/StoredField.h"

// The text-size preference: follow the platform's text styles, or use the
// app's own size step (0 to 6, 3 being the platform's default size). There is
// no app-wide instance: each screen keeps its own and re-creates it when it
// comes on screen, which is how a change on the text-size page reaches it.
class LayoutSettings : public platform::observe::ObservableObject {
  public:
    StoredField<bool> fontSystemTextSize{this, "fontSystemTextSize"};
    StoredField<float> fontSliderValue{this, "fontSliderValue"};

    // Stores true and 3 for whichever of the two keys is missing, with the
    // console lines the weather tab and the text-size page print.
    void storeStartingValuesWhereMissing();
};
