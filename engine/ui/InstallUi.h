#pragma once
// Puts the user interface into a host: the EventSystem service and its host system (pointer events at
// step 5 of the frame), and the drawing of every canvas as a screen overlay (after the cameras, before
// the GUI pass) when the host renders (install rendering first).
namespace engine {

class Host;

void InstallUi(Host& host);

}  // namespace engine
