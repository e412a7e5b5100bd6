// dinosea_tank_kill [KILLS] [SEED]: kills a process that keeps saving the aquarium's tank at
// random instants (SIGKILL) and checks after every kill that a restart finds one whole save.
#include <cstdlib>
#include <iostream>

#include "tools/tankkill/KillLoop.h"

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    auto dir = std::filesystem::temp_directory_path() /
               ("dinosea-tank-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Log::set_echo(false);
    auto r = tank_kill::Run(dir, kills, seed);
    std::filesystem::remove_all(dir);
    std::cout << "kills: " << r.kills << "\nwhole saves found: " << r.kills - r.mixed - r.wrong
              << "\n  of which a save cut short after its mark and finished on restart: "
              << r.unfinished << "\nmixed: " << r.mixed
              << "\nother save than the last two: " << r.wrong << "\n";
    for (const auto& p : r.problems) std::cout << "  " << p << "\n";
    return r.mixed == 0 && r.wrong == 0 && r.kills == kills ? 0 : 1;
}
