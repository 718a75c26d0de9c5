#pragma once
// The build list (content/scenes/build_list.json) and scene loads. A load replaces the active
// scene at the end of the frame; the last request of a frame wins. An asynchronous load reads
// the file over the following frames; its progress stops at 0.9 while activation is held.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;
struct SceneFileContents;

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneList {
public:
    SceneList(Engine& engine, std::filesystem::path contentDir);
    ~SceneList();

    int count() const { return static_cast<int>(entries_.size()); }
    std::optional<int> IndexOf(const std::string& name) const;
    const std::string& NameOf(int index) const;
    Scene& active() const { return *active_; }

    bool Request(int index);
    bool Request(const std::string& name);
    std::shared_ptr<AsyncOperation> RequestAsync(int index);
    std::shared_ptr<AsyncOperation> RequestAsync(const std::string& name);
    bool HasPendingRequest() const { return pending_.has_value(); }

    // Loads at once (before the first frame, or from tools); throws ContentError.
    void LoadNow(int index);
    void LoadFileNow(const std::filesystem::path& file, int buildIndex = -1);
    // content/scenes/NAME(.json) when it is a file that stays under the content folder.
    std::optional<std::filesystem::path> SceneFileNamed(const std::string& name) const;
    // Phase 9 of the frame.
    void ProcessRequests();

private:
    struct Entry {
        std::string name;
        std::filesystem::path file;
    };
    struct Pending {
        int index;
        std::shared_ptr<AsyncOperation> async;
        int stage = 0;
        std::shared_ptr<void> document;  // the parsed file, between async steps
    };
    void Replace(SceneFileContents contents, int buildIndex);

    Engine& engine_;
    std::filesystem::path contentDir_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::optional<Pending> pending_;
};

// The game's view of scene loading, on the current engine.
struct SceneManager {
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
};

}  // namespace engine
