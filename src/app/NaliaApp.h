#pragma once

// The application object: sets up the process and shows the companion's window.
class NaliaApp {
public:
    static int run(int argc, char *argv[]);
};
