#pragma once

// Kills a process that saves the tank over and over at random instants, and checks after each
// kill that the tank on disk is one whole save: the last one that finished or the one that was
// under way, never parts of two. Shared by the tool and the test that runs a few rounds of it.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/testing/Harness.h"
#include "sandbox/ItemCtr.h"
#include "sandbox/SandInitDate.h"
#include "sandbox/TankSaveFiles.h"

namespace tank_kill {

// Save number g holds these many items of each kind, every item carrying g as its stacking
// base, so that a tank made of two saves shows at once.
struct Shape {
    int tiddlers, lunkers, corals, decorations;
};
inline Shape ShapeOf(int g) {
    return {g % 5, (g / 5) % 4, 1 + g % 7, (g + 3) % 6};
}

struct Result {
    int kills = 0;
    int mixed = 0;       // rounds that found parts of two saves
    int wrong = 0;       // rounds that found a save other than the last two
    int unfinished = 0;  // rounds that stopped during a save that had passed its mark
    std::vector<std::string> problems;
};

inline const std::vector<std::string>& Files() {
    static const std::vector<std::string> f = {"tiddleFile.txt", "lunkerFile.txt", "coralFile.txt",
                                               "decorateFile.txt"};
    return f;
}

// The child: saves save after save through the sandbox root, telling the parent of each save
// that returned. Never returns.
[[noreturn]] inline void SaveForever(const std::filesystem::path& user_dir, int first, int out_fd) {
    engine::testing::Harness::Options o;
    o.user_dir = user_dir;
    engine::testing::Harness h(o);
    auto* root = engine::GameObject::create("SandRoot")->add_component<dinosea::SandInitDate>();
    // The sandbox saves only once its saved tank is back, as after every start.
    while (!root->restored()) h.step();
    std::vector<engine::GameObject*> pool;
    for (int i = 0; i < 64; ++i) {
        auto* g = engine::GameObject::create("Item" + std::to_string(i));
        g->add_component<dinosea::ItemCtr>();
        pool.push_back(g);
    }
    for (int g = first;; ++g) {
        Shape s = ShapeOf(g);
        std::size_t next = 0;
        auto fill = [&](dinosea::SandInitDate::ItemList& list, int n) {
            list.clear();
            for (int i = 0; i < n; ++i) {
                engine::GameObject* obj = pool[next++];
                auto* item = obj->get_component<dinosea::ItemCtr>();
                item->m_currentId = i;
                item->maxOderLayer = g;
                item->lastOderSort = i;
                obj->transform().set_position({static_cast<float>(g % 50) + 0.5f * i, -5.08f, 0});
                list.emplace_back(obj);
            }
        };
        fill(root->tiddlerList, s.tiddlers);
        fill(root->lunkerList, s.lunkers);
        fill(root->coratList, s.corals);
        fill(root->decorateList, s.decorations);
        root->Save();
        if (::write(out_fd, &g, sizeof g) != sizeof g) ::_exit(3);
    }
}

// Which save the folder holds after a restart, the way the sandbox reads it; -1 when the
// kinds disagree (with the reason in `why`), 0 for an empty folder.
inline int SaveFound(const std::filesystem::path& store_dir, std::string& why) {
    engine::FileStore store(store_dir);
    dinosea::TankSaveFiles files(store);
    files.Recover(Files());
    const char* tags[] = {"Tiddler", "Lunker", "Coral", "Decorate"};
    std::vector<std::size_t> counts;
    int found = -2;  // none seen yet
    for (std::size_t k = 0; k < 4; ++k) {
        std::vector<std::string> problems;
        auto items = files.Read(Files()[k], tags[k], 64, problems);
        if (!problems.empty()) {
            why = problems.front();
            return -1;
        }
        counts.push_back(items.size());
        for (const auto& it : items) {
            if (found == -2) found = it.prefabMaxLayer;
            if (it.prefabMaxLayer != found) {
                why = Files()[k] + " holds save " + std::to_string(it.prefabMaxLayer) +
                      " beside save " + std::to_string(found);
                return -1;
            }
        }
    }
    if (found == -2) return 0;
    Shape s = ShapeOf(found);
    if (counts != std::vector<std::size_t>{static_cast<std::size_t>(s.tiddlers),
                                           static_cast<std::size_t>(s.lunkers),
                                           static_cast<std::size_t>(s.corals),
                                           static_cast<std::size_t>(s.decorations)}) {
        why = "the kinds' counts do not all belong to save " + std::to_string(found);
        return -1;
    }
    return found;
}

// Runs `kills` rounds on `user_dir`: start the saver, kill it after a random time, look.
inline Result Run(const std::filesystem::path& user_dir, int kills, unsigned seed,
                  int max_delay_us = 120000) {
    Result r;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(1000, max_delay_us);
    int last_done = 0;
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        if (::pipe(fds) != 0) {
            r.problems.push_back("no pipe");
            break;
        }
        pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(user_dir, last_done + 1, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int g = 0;
        while (::read(fds[0], &g, sizeof g) == sizeof g) last_done = g;
        ::close(fds[0]);
        ++r.kills;

        std::string why;
        const int found = SaveFound(user_dir / "store", why);
        if (found < 0) {
            ++r.mixed;
            r.problems.push_back("round " + std::to_string(round) + ": " + why);
        } else if (found != last_done && found != last_done + 1) {
            ++r.wrong;
            r.problems.push_back("round " + std::to_string(round) + ": found save " +
                                 std::to_string(found) + ", the last finished was " +
                                 std::to_string(last_done));
        } else if (found == last_done + 1) {
            ++r.unfinished;  // stopped after its mark: the restart finished it
            last_done = found;
        }
    }
    return r;
}

}  // namespace tank_kill
