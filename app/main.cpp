/*
 * Runs the start check when its option is given; otherwise installs the document shell and runs
 * the application.
 */
#include "app/App.h"
#include "app/shell.h"
#include "app/startCheck.h"

int main(int argc, char** argv) {
    if (qib::startCheck::wanted(argc, argv)) return qib::startCheck::run(argc, argv);
    qib::App app;
    qib::shell::install(app);
    return qib::host::runApplication(argc, argv, app);
}
