#include "engine/anim/AnimModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/Content.h"
#include "engine/data/ContentFile.h"
#include "engine/data/Resources.h"

namespace engine {

void RegisterAnimModule() {
    Register<Animator>();
    Resources::RegisterLoader<AnimatorController>(
        [](const std::string& name, std::string& error) -> std::unique_ptr<AnimatorController> {
            std::vector<ContentProblem> problems;
            auto c = AnimatorController::FromFile(AnimatorController::PathOf(name), name, problems);
            if (!c) error = DescribeAll(problems);
            return c;
        });
    // Controllers are also picked by name at run time (one per character and weapon), so the check reads
    // every controller file, not only those a scene names.
    RegisterContentCheck("animators", [](std::vector<ContentProblem>& problems) {
        for (const std::string& name : ContentFilesIn("animators"))
            AnimatorController::FromFile(ContentFile::PathOf("animators", name, ".json"), name, problems);
    });
}

}  // namespace engine
