#pragma once

#include <memory>
#include <string>

#include "platform/map/MapView.h"
#include "platform/map/ViewController.h"

// What tells the ten weather map controllers apart: the tile service's layer key, the base
// style and whether the map takes touches (the dashboard card's does not).
struct WeatherMapMember {
    const char* sourceId;
    bool darkStyle;
    bool takesTouches;
};

// A map centred on one place at zoom 5; once it has loaded, the place is marked with a black
// circle and one weather layer of the tile service is laid over it.
class WeatherMapViewController : public platform::map::ViewController {
  public:
    explicit WeatherMapViewController(WeatherMapMember member) : sourceId(member.sourceId), member_(member) {}

    std::string lat;
    std::string lon;
    std::shared_ptr<platform::map::MapView> mapView;
    std::string sourceId;

    void viewDidLoad() override;
    virtual void addRasterTileLayer();
    virtual void addLocationMarker();

    // The tile address template of this controller's layer.
    std::string tileTemplate() const;
    static std::string newAnnotationId();
    static std::string newAnnotationManagerId();
    // The platform's strict reading of a coordinate: 0 unless the whole text is one number.
    static double coordinate(const std::string& text);

  private:
    WeatherMapMember member_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The ten members: five layers on the dashboard card, the same five on the full-screen page.
class MapsCurrentCloudsViewController : public WeatherMapViewController {
  public:
    MapsCurrentCloudsViewController() : WeatherMapViewController({"clouds_new", true, false}) {}
};
class MapsCurrentTemperatureViewController : public WeatherMapViewController {
  public:
    MapsCurrentTemperatureViewController() : WeatherMapViewController({"temp_new", false, false}) {}
};
class MapsCurrentPrecipitationViewController : public WeatherMapViewController {
  public:
    MapsCurrentPrecipitationViewController()
        : WeatherMapViewController({"precipitation_new", false, false}) {}
};
class MapsCurrentPressureViewController : public WeatherMapViewController {
  public:
    MapsCurrentPressureViewController() : WeatherMapViewController({"pressure_new", false, false}) {}
};
class MapsCurrentWindViewController : public WeatherMapViewController {
  public:
    MapsCurrentWindViewController() : WeatherMapViewController({"wind_new", false, false}) {}
};
class MapsCurrentCloudsDetailViewController : public WeatherMapViewController {
  public:
    MapsCurrentCloudsDetailViewController() : WeatherMapViewController({"clouds_new", true, true}) {}
};
class MapsCurrentTemperatureDetailViewController : public WeatherMapViewController {
  public:
    MapsCurrentTemperatureDetailViewController() : WeatherMapViewController({"temp_new", false, true}) {}
};
class MapsCurrentPrecipitationDetailViewController : public WeatherMapViewController {
  public:
    MapsCurrentPrecipitationDetailViewController()
        : WeatherMapViewController({"precipitation_new", false, true}) {}
};
class MapsCurrentPressureDetailViewController : public WeatherMapViewController {
  public:
    MapsCurrentPressureDetailViewController() : WeatherMapViewController({"pressure_new", false, true}) {}
};
class MapsCurrentWindDetailViewController : public WeatherMapViewController {
  public:
    MapsCurrentWindDetailViewController() : WeatherMapViewController({"wind_new", false, true}) {}
};
