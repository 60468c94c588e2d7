/*
 * Gives Quillora three static functions when the component starts: one that fills the defaults
 * map, one that runs after a fetch and one for ByteBrew. Being static, they carry no pointer to
 * this component, so calling them does not depend on it still existing.
 */
#include "game/remote/SetFirebaseDefaults.h"

#include "engine/log.h"
#include "game/ads/Quillora.h"

void SetFirebaseDefaults::Start() {
  Quillora* layer = Quillora::Instance();
  if (!layer) {
    engine::Debug::LogWarning("SetFirebaseDefaults: no Quillora in the scene; the game's remote defaults are not set");
    return;
  }
  layer->setFirebaseRemoteFuntionsForGameLogic(&SetFirebaseDefaults::setFirebaseRemoteDefaults,
                                               &SetFirebaseDefaults::fetchFirebaseRemoveValues);
  layer->setByteFuntionsForGameLogic(&SetFirebaseDefaults::BtyeBrewRemoteSuccessMethod);
}

void SetFirebaseDefaults::setFirebaseRemoteDefaults(FirebaseManager::DefaultsMap& defaults) {
  engine::Debug::Log("customRemote");
  defaults["Var`"] = std::int64_t{1};
  defaults["Var1"] = std::int64_t{2};
  defaults["Var2"] = std::int64_t{3};
  defaults["Var3"] = std::int64_t{4};
  engine::Debug::Log("customRemote End");
}

void SetFirebaseDefaults::fetchFirebaseRemoveValues() {
  engine::Debug::Log("fetchRemoteValues");
}
