#include "app/NaliaApp.h"

int main(int argc, char *argv[]) {
    return NaliaApp::run(argc, argv);
}
