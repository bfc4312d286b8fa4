// Scene controller interface.
#include "app/BaseSceneController.h"

void BaseSceneController::loadScene(int, void*) {}
