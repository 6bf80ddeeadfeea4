// The Results module (gui/Modules.h): Tools → Results with its charts. Loaded when the window is
// first opened, so the program starts without Qt's charts and the OpenGL libraries under them.
#include "gui/Modules.h"
#include "gui/ResultsWindow.h"

namespace kvalitor {

namespace {

class ChartResults : public ResultsModule {
public:
    void ShowResults(const QString& folder, QWidget* parent) override {
        ResultsWindow window(folder, parent);
        window.exec();
    }
};

} // namespace

} // namespace kvalitor

kvalitor::ResultsModule* kvalitor_results_module() {
    static kvalitor::ChartResults module;
    return &module;
}
