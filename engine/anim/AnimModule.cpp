#include "engine/anim/AnimModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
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
}

}  // namespace engine
