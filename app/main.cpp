#include "app/App.h"

int main(int argc, char** argv) {
    qib::App app;
    return qib::host::runApplication(argc, argv, app);
}
