// The GUI layer: windows, panes, dialogs, printing, images and the Shell implementation.
// It binds widgets to core state and forwards user actions; every rule stays in core.
#pragma once
