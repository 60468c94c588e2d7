#pragma once
// The first-run consent pop-up of the loading scene (root node "Consent", its pop-up "Consent/PopUp"
// with Frame/{Privacy,Yes,No}); see ConsentScript.
namespace engine {
class Scene;
}

void AddConsentPopUp(engine::Scene& scene);
