#include "tools/devserver/MapPageService.h"

namespace devserver {

void MapPageService::registerRoutes(Router& router) {
    router.add("GET", "/api/1_4/map/index.php", [](const Request&) {
        return Response{200, "text/html; charset=utf-8", page()};
    });
}

std::string MapPageService::page() {
    return R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Stratovane temperature map</title>
<style>
  html, body { margin: 0; height: 100%; background: #0e2235; color: #f4f7fb;
               font-family: -apple-system, "Inter", "Helvetica Neue", sans-serif; }
  header { padding: 16px 20px 8px; }
  h1 { margin: 0; font-size: 22px; font-weight: 600; }
  p { margin: 4px 0 0; font-size: 14px; color: #a9bed3; }
  .map { margin: 12px; border-radius: 16px; overflow: hidden; box-shadow: 0 6px 24px rgba(0,0,0,.35); }
  svg { display: block; width: 100%; height: auto; }
  .legend { display: flex; align-items: center; gap: 8px; margin: 0 20px 20px; font-size: 12px; }
  .ramp { flex: 1; height: 10px; border-radius: 5px;
          background: linear-gradient(90deg, #6a3fb5, #2f7ce0, #3fc1c9, #9bd45a, #f2d13a, #f28a2e, #d63b2b); }
</style>
</head>
<body>
<header>
  <h1>Temperature map</h1>
  <p>Air temperature near the ground, updated every hour.</p>
</header>
<div class="map">
<svg viewBox="0 0 360 180" xmlns="http://www.w3.org/2000/svg" role="img" aria-label="World temperature map">
  <defs>
    <linearGradient id="heat" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#6a3fb5"/><stop offset="0.25" stop-color="#3fc1c9"/>
      <stop offset="0.45" stop-color="#f2d13a"/><stop offset="0.5" stop-color="#d63b2b"/>
      <stop offset="0.55" stop-color="#f2d13a"/><stop offset="0.75" stop-color="#3fc1c9"/>
      <stop offset="1" stop-color="#6a3fb5"/>
    </linearGradient>
  </defs>
  <rect width="360" height="180" fill="#1b4b72"/>
  <g fill="url(#heat)" opacity="0.9" stroke="#0e2235" stroke-width="0.6">
    <path d="M20,30 L70,18 L110,26 L112,48 L96,70 L80,82 L62,74 L40,56 Z"/>
    <path d="M84,92 L108,94 L118,112 L104,150 L92,160 L86,130 Z"/>
    <path d="M166,30 L200,22 L300,24 L330,40 L310,70 L270,78 L240,66 L210,60 L180,58 L168,46 Z"/>
    <path d="M168,66 L206,64 L220,86 L212,120 L196,140 L184,118 L168,92 Z"/>
    <path d="M286,114 L318,110 L326,130 L300,138 L284,128 Z"/>
    <path d="M0,168 L360,168 L360,180 L0,180 Z"/>
  </g>
  <g stroke="#ffffff" stroke-opacity="0.12" stroke-width="0.4">
    <line x1="0" y1="45" x2="360" y2="45"/><line x1="0" y1="90" x2="360" y2="90"/>
    <line x1="0" y1="135" x2="360" y2="135"/><line x1="90" y1="0" x2="90" y2="180"/>
    <line x1="180" y1="0" x2="180" y2="180"/><line x1="270" y1="0" x2="270" y2="180"/>
  </g>
</svg>
</div>
<div class="legend"><span>-40&#8239;&#176;C</span><div class="ramp"></div><span>40&#8239;&#176;C</span></div>
</body>
</html>
)html";
}

}  // namespace devserver
