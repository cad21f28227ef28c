#include "app/App.h"
#include "app/shell.h"

int main(int argc, char** argv) {
    qib::App app;
    qib::shell::install(app);
    return qib::host::runApplication(argc, argv, app);
}
