// The platform layer: QtCore services behind the interfaces core declares (settings backend,
// atomic files, single instance, viewer launch, desktop registration, translations).
// It may use QtCore and core; never a widget, never a rule of the program.
#pragma once
