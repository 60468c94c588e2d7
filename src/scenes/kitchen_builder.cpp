/*
 * Turns a KitchenLayout into a node tree and collects the scripts on it in a KitchenScene.
 * AddKitchen loads the layout and BuildKitchen picks the root and runs a Builder, which makes the
 * waiter, the seats, the appliances with their parts and the bin, then links references by id and
 * adds the cooks. The waiter comes first because the tap handlers of the places capture it, and
 * linking waits until the places it looks up exist. CarriableIds works out from the layout and the
 * shop records which item ids the waiter needs pictures for.
 */
#include "scenes/kitchen_builder.h"

#include <algorithm>
#include <set>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/ApplianceLayout.h"
#include "game/kitchen/EmptySpaceScript.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/kitchen/SetCakePieces.h"
#include "game/kitchen/SetHelperAnimation.h"
#include "game/kitchen/SetShafeAnimation.h"
#include "game/kitchen/StorageLocationsScript.h"
#include "game/kitchen/scaleScript.h"
#include "game/motion/RisingPuff.h"
#include "game/upgrades/CheckUpdate.h"
#include "game/waiter/LocationScript.h"
#include "game/waiter/PointScript.h"
#include "game/waiter/WaiterScript.h"
#include "scenes/widgets.h"

namespace {
constexpr int kMaxUpgradeLevels = 4;  // pictures per owned level when the layout names none

// Matched by the appliance's name, not its id. When such an appliance has an upgrade, its stations
// start hidden and locked under lids, and its CheckUpdate is given the slots to open.
bool IsTwoSlot(const std::string& name) {
  return name == "stove" || name == "pancakemaker" || name == "grill";
}

// Restaurants count from 1 and the store's list from 0, so restaurant 1 reads entry 0. The result
// is null without a store or when the number is out of range, and it points into the store's own
// data rather than to a copy.
const Restorentshop* CurrentShop(int restaurant) {
  const GameDataManager* store = GameDataManager::Instance();
  if (!store || restaurant < 1 || restaurant > static_cast<int>(store->data.restorent.size())) return nullptr;
  return &store->data.restorent[restaurant - 1].shop;
}

// Level suffixes "L1".."Ln" of an upgradeable food record; "L1" when the shop does not tell.
std::vector<std::string> LevelSuffixes(const std::string& food, const Restorentshop* shop) {
  // A MaxLevel below 1 is raised to 1, so the result is never empty. With MaxLevel 3 the food "x"
  // gives "xL1", "xL2" and "xL3": whole ids, not bare suffixes.
  int levels = 1;
  if (shop)
    for (const auto& f : shop->foodItems)
      if (f.itemName == food) levels = std::max(1, f.MaxLevel);
  std::vector<std::string> out;
  for (int l = 1; l <= levels; ++l) out.push_back(food + "L" + std::to_string(l));
  return out;
}

// A food the shop has no record of counts as upgradeable, which leaves the decision to the
// layout's own isUpdateAble flag.
bool RecordIsUpdateAble(const std::string& food, const Restorentshop& shop) {
  for (const auto& f : shop.foodItems)
    if (f.itemName == food) return f.isUpdateAble;
  return true;
}

// Here a missing shop or record means no, the opposite default to RecordIsUpdateAble; CarriableIds
// then leaves the "cooked" ending off.
bool IsCookable(const std::string& food, const Restorentshop* shop) {
  if (shop)
    for (const auto& f : shop->foodItems)
      if (f.itemName == food) return f.isCookable;
  return false;
}

// Puts the picture on the given node itself, whereas the AddImage overload that takes a name,
// position and size makes a child node for it.
engine::Image* AddImage(engine::Node* node, const std::string& sprite) {
  auto* image = node->AddComponent<engine::Image>();
  image->sprite = sprite;
  return image;
}

// Used for a single Build. It keeps references to the layout and the scene, and its maps hold
// pointers to layout entries, so both must outlive it and the layout must not change meanwhile.
class Builder {
 public:
  Builder(const KitchenLayout& layout, KitchenScene& out) : layout_(layout), out_(out) {}

  void Build() {
    // Looked up before BuildWaiter, which passes it to CarriableIds. A null shop is accepted
    // there.
    shop_ = CurrentShop(layout_.restaurant);
    BuildWaiter();
    // Seats are kept apart from out_.places, so code that walks the places does not meet them;
    // KitchenScene::Place searches both lists.
    for (const auto& seat : layout_.seats) {
      PointScript* place = MakePlace(out_.root, seat, PointType::Custmer, "seat");
      AddChild(place->node(), "CustmerPosition");
      out_.seats.push_back(place);
    }
    for (const auto& appliance : layout_.appliances) BuildAppliance(appliance);
    if (layout_.bin) {
      out_.bin = MakePlace(out_.root, *layout_.bin, PointType::Dustbin, "dustbin");
      out_.places.push_back(out_.bin);
    }
    LinkReferences();
    BuildCooks();
  }

 private:
  // The common base of seats, stations, sources, storage spots, empty spaces and the bin: a node
  // named after the layout id, its picture, a LocationScript child for each location point, and a
  // tap that queues the place with the waiter.
  PointScript* MakePlace(engine::Node* parent, const PlaceLayout& p, PointType type, const std::string& sprite) {
    engine::Node* n = parent->CreateChild(p.id);
    n->SetPosition(p.position);
    n->size = p.size;
    AddImage(n, sprite);
    auto* place = n->AddComponent<PointScript>();
    place->pointType = type;
    place->anim = p.ripple;
    for (size_t i = 0; i < p.locationPoints.size(); ++i) {
      engine::Node* ln = n->CreateChild("Location" + std::to_string(i));
      ln->SetPosition(p.locationPoints[i].position);
      auto* location = ln->AddComponent<LocationScript>();
      location->leftCorner = p.locationPoints[i].leftCorner;
      location->rightCorner = p.locationPoints[i].rightCorner;
      place->LocationPoints.push_back(location);
    }
    auto* button = n->AddComponent<engine::Button>();
    // Read once and captured by value, so BuildWaiter must already have run; otherwise the tap
    // would hold a null waiter.
    WaiterScript* waiter = out_.waiter;
    button->onClick.AddListener([waiter, place] { waiter->AddPointToList(place); });
    placesById_[p.id] = place;
    return place;
  }

  void BuildWaiter() {
    engine::Node* n = out_.root->CreateChild("Waiter");
    n->SetPosition(layout_.waiter.position);
    auto* waiter = n->AddComponent<WaiterScript>();
    out_.waiter = waiter;
    waiter->moveSpeed = layout_.waiter.moveSpeed;
    waiter->cornners.assign(layout_.corners.begin(), layout_.corners.end());
    waiter->myAudio.audioSource = n->AddComponent<engine::AudioSource>();
    waiter->myAudio.audioSourceForItemClick = AddChild(n, "TapSound")->AddComponent<engine::AudioSource>();
    waiter->myAudio.audioSourceForItemClick->clip = "itemClickSound";
    waiter->myAudio.itemPickSound = "itemPickSound";
    waiter->myAudio.itemDeleverSound = "itemDeleverSound";
    waiter->myAudio.itemDeleverForProccesingSound = "itemDeleverForProccesingSound";
    waiter->myAudio.itemThrowInDustbinSound = "itemThrowInDustbinSound";
    engine::Node* body = AddChild(n, "Body");
    // Each look gets its own skeleton and its own pair of hands. One entry is added to sG and to
    // both hand lists per look, so index i in all three belongs to look i.
    for (int look = 0; look < layout_.waiter.looks; ++look) {
      engine::Node* ln = AddChild(body, "Look" + std::to_string(look));
      waiter->sG.push_back(ln->AddComponent<engine::SkeletonAnimation>());
      for (bool right : {true, false}) {
        engine::Node* hand = AddChild(ln, right ? "RightHand" : "LeftHand", {right ? 40.0f : -40.0f, 60, 0});
        engine::Image* picture = AddImage(hand, "");
        // An empty hand is a clear picture without a sprite, on a node that stays active. It takes
        // no raycasts, so it cannot catch a tap meant for a place beneath it.
        picture->color = engine::Color::clear();
        picture->raycastTarget = false;
        AddChild(hand, "CoffeeSteam", {0, 50, 0}, false);
        (right ? waiter->RightHandItemImage : waiter->LeftHandItemImage).push_back(picture);
      }
    }
    // One flying picture per hand serves all looks. It hangs under the kitchen root and not under
    // the waiter, so it does not move along with the waiter's node, and its own sorting order sets
    // how it is layered.
    for (bool right : {true, false}) {
      engine::Node* flight = AddChild(out_.root, right ? "RightHandFlight" : "LeftHandFlight", {}, false);
      flight->overrideSorting = true;
      flight->sortingOrder = kItemFlightOrder;
      engine::Image* picture = AddImage(flight, "");
      picture->raycastTarget = false;
      (right ? waiter->rightFlight : waiter->leftFlight) = picture;
    }
    waiter->tick = AddChild(out_.root, "Tick", {}, false);
    AddImage(waiter->tick, "tick")->raycastTarget = false;
    // The id fills both fields of the entry because item pictures are named after ids;
    // BuildStation likewise uses CurrntItemID directly as a sprite name.
    for (const auto& id : CarriableIds(layout_, shop_)) waiter->foodItems.push_back({id, id});
  }

  // The node an item picture is drawn on: a child of the place, transparent until it holds something.
  engine::Image* ItemPicture(engine::Node* parent, const std::string& name) {
    engine::Image* image = AddImage(AddChild(parent, name), "");
    image->color = engine::Color::clear();
    image->raycastTarget = false;
    return image;
  }

  // A timer above a place, hidden until it runs: its backing picture and the fill that shows the time.
  engine::Image* TimerBar(engine::Node* parent, const std::string& name, const std::string& backing,
                          const std::string& fillName, const std::string& fill) {
    // The backing node is what starts hidden, yet the function returns the fill inside it. Showing
    // a timer therefore means activating the parent of the returned image.
    engine::Node* bg = AddChild(parent, name, {0, 90, 0}, false);
    AddImage(bg, backing)->raycastTarget = false;
    engine::Image* bar = AddImage(AddChild(bg, fillName), fill);
    bar->filled = true;
    bar->raycastTarget = false;
    return bar;
  }

  // Builds a place that processes items. A hidden station is both locked and inactive, and it is
  // still recorded in the scene and by id, so links to it work before it is opened.
  ItemsProcessingScript* BuildStation(engine::Node* parent, const StationLayout& s, bool hidden) {
    PointScript* place = MakePlace(parent, s, PointType::FoodProcesingStation, s.name);
    engine::Node* n = place->node();
    auto* station = n->AddComponent<ItemsProcessingScript>();
    station->name = s.name;
    station->ProcessingTime = s.ProcessingTime;
    station->burnTime = s.burnTime;
    station->isBurnAble = s.isBurnAble;
    station->isSingleServed = s.isSingleServed;
    station->OpprationOnId = s.OpprationOnId;
    station->AddId = s.AddId;
    station->CurrntItemID = s.CurrntItemID;
    station->IsUseWaiterImages = true;  // the waiter's map holds every id of the kitchen
    station->isunlocked = !hidden;
    station->itemImage = ItemPicture(n, "Item");
    // A station whose layout names a current item starts out holding it, so its picture must be
    // visible at once; the others stay transparent.
    if (!s.CurrntItemID.empty()) {
      station->itemImage->sprite = s.CurrntItemID;
      station->itemImage->color = engine::Color::white();
    }
    if (s.isBurnAble) station->itemImage2 = ItemPicture(n, "Item2");
    // One bar serves both cooking and burning. It starts with the cooking art, and the station
    // keeps the sprite names of both sets.
    station->timerFillBar = TimerBar(n, "TimerBg", "timer_cook_bg", "TimerFill", "timer_cook_fill");
    station->timerFillBar->fillMethod = engine::FillMethod::Radial360;
    station->cookingTimerBg = "timer_cook_bg";
    station->cookingTimerFillBar = "timer_cook_fill";
    station->BurningTimerBg = "timer_burn_bg";
    station->BurningTimerFillBar = "timer_burn_fill";
    // Only a station that can burn gets smoke and an explosion, as with the second item picture
    // above. For the others these pointers are not set here, so check isBurnAble before relying on
    // them.
    if (s.isBurnAble) {
      station->WhiteSmoke = AddChild(n, "WhiteSmoke", {0, 40, 0}, false);
      station->DarkSmoke = AddChild(n, "DarkSmoke", {0, 40, 0}, false);
      station->explosion = AddChild(n, "Explosion", {}, false);
      AddImage(station->WhiteSmoke, "white_smoke")->raycastTarget = false;
      AddImage(station->DarkSmoke, "dark_smoke")->raycastTarget = false;
      station->WhiteSmoke->AddComponent<RisingPuff>();
      station->DarkSmoke->AddComponent<RisingPuff>()->seconds = 0.8;  // burning smoke billows faster
      AddImage(station->explosion, "explosion")->raycastTarget = false;
    }
    n->AddComponent<engine::AudioSource>();
    station->CookingSound = "cookingSound";
    station->CookCompleteSound = "cookCompleteSound";
    station->burnCompleteSound = "burnCompleteSound";
    place->Item = {station->itemImage->node()};
    if (hidden) n->SetActive(false);
    out_.places.push_back(place);
    out_.stations.push_back(station);
    stationsById_[s.id] = station;
    stationLayouts_[station] = &s;
    return station;
  }

  // Builds a place that supplies an item, with optional parts for waiting portions, preparation
  // time, a drink's fill and a cake's pieces.
  MainFoodItem* BuildSource(engine::Node* parent, const SourceLayout& s) {
    PointScript* place = MakePlace(parent, s, PointType::MainFoodItem, s.name);
    engine::Node* n = place->node();
    auto* source = n->AddComponent<MainFoodItem>();
    source->name = s.name;
    source->ItemId = s.ItemId;
    source->ReadyTime = s.ReadyTime;
    source->isStartManually = s.isStartManually;
    source->isAuto = s.isAuto;
    source->Maxitems = s.Maxitems;
    source->isDirectSend = s.isDirectSend;
    source->IceCream = s.IceCream;
    for (int i = 0; i < s.points; ++i) {
      // Points stand 30 apart from x = -30, so three of them sit at -30, 0 and 30. The first is
      // visible from the start only when ReadyTime is 0; a source that needs time begins with none
      // showing.
      engine::Node* point = AddChild(n, "Point" + std::to_string(i), {static_cast<float>(i) * 30.0f - 30.0f, 10, 0},
                                     s.ReadyTime == 0 && i == 0);
      AddImage(point, s.ItemId)->raycastTarget = false;
      source->points.push_back(point);
      place->Item.push_back(point);
    }
    if (s.ReadyTime > 0) source->timeBar = TimerBar(n, "TimeBarBg", "timebar_bg", "TimeBar", "timebar_fill");
    // The fill grows vertically from 0. The pour node stays active but is scaled to nothing, so
    // showing it means changing its scale, not activating it.
    if (s.drinkFill) {
      source->JuiceFiledImage = AddImage(AddChild(n, "Fill"), s.ItemId + "_fill");
      source->JuiceFiledImage->filled = true;
      source->JuiceFiledImage->fillMethod = engine::FillMethod::Vertical;
      source->JuiceFiledImage->fillAmount = 0;
      source->JuiceFiledImage->raycastTarget = false;
      source->pour = AddChild(n, "Pour", {0, 40, 0});
      source->pour->localScale = {0, 0, 0};
    }
    // The check also protects front() below, which must not be called on an empty list. Three
    // pieces give the endings "_piece0" to "_piece2", and the cake starts with "_piece0".
    if (s.cakePieces > 0) {
      auto* cake = n->AddComponent<SetCakePieces>();
      cake->maxPiece = s.cakePieces;
      for (int i = 0; i < s.cakePieces; ++i) cake->pieces.push_back(s.ItemId + "_piece" + std::to_string(i));
      cake->Cake = AddImage(AddChild(n, "Cake"), cake->pieces.front());
      cake->Cake->raycastTarget = false;
    }
    n->AddComponent<engine::AudioSource>();
    source->workingSound = "sourceWorkingSound";
    if (s.isDirectSend) {
      // A direct-send source is not fetched by the waiter: its tap feeds the stations.
      auto* button = n->GetComponent<engine::Button>();
      // MakePlace has already attached the waiter's listener. Without this removal a tap would
      // feed the stations and queue the waiter as well.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([source] { source->SendDirectToProceesing(); });
    } else if (s.isStartManually) {
      // The waiter's listener stays here, so one tap both queues the place and starts the source.
      // A source that is also direct-send never reaches this branch.
      n->GetComponent<engine::Button>()->onClick.AddListener([source] { source->StartManual(); });
    }
    out_.places.push_back(place);
    out_.sources.push_back(source);
    sourceLayouts_[source] = &s;
    return source;
  }

  // Builds a spot for the item ids listed in DealWithIds, each entered as its own picture name. As
  // with stations, hidden means locked and inactive together, and the spot is recorded by id for
  // LinkReferences.
  StorageLocationsScript* BuildStorage(engine::Node* parent, const StorageLayout& s, bool hidden) {
    PointScript* place = MakePlace(parent, s, PointType::Storage, "storage");
    engine::Node* n = place->node();
    auto* spot = n->AddComponent<StorageLocationsScript>();
    spot->name = s.name;
    spot->DealWithIds = s.DealWithIds;
    spot->isunlocked = !hidden;
    for (const auto& id : s.DealWithIds) spot->foodItems.push_back({id, id});
    spot->itemImage = ItemPicture(n, "Item");
    place->Item = {spot->itemImage->node()};
    if (hidden) n->SetActive(false);
    out_.places.push_back(place);
    out_.storage.push_back(spot);
    storageById_[s.id] = spot;
    return spot;
  }

  // Unlike a storage spot, this gets no list of ids and no unlocked flag: when hidden, being
  // inactive is the only state set here that keeps it closed.
  EmptySpaceScript* BuildEmptySpace(engine::Node* parent, const EmptySpaceLayout& s, bool hidden) {
    PointScript* place = MakePlace(parent, s, PointType::EmptySpace, "counter");
    engine::Node* n = place->node();
    auto* space = n->AddComponent<EmptySpaceScript>();
    space->name = s.name;
    space->itemImage = ItemPicture(n, "Item");
    place->Item = {space->itemImage->node()};
    if (hidden) n->SetActive(false);
    out_.places.push_back(place);
    out_.emptySpaces.push_back(space);
    return space;
  }

  // Creates the appliance's node with its parts as children and, if the layout gives it an
  // upgrade, a CheckUpdate wired to the pictures, slots and spots that depend on the owned level.
  void BuildAppliance(const KitchenApplianceLayout& a) {
    engine::Node* n = out_.root->CreateChild(a.id);
    n->SetPosition(a.position);
    const bool upgrade = a.upgrade.has_value();
    // Parts are hidden only when there is an upgrade to open them. A "stove" without one has its
    // stations open from the start.
    const bool twoSlot = upgrade && IsTwoSlot(a.name);
    const bool storageGroup = upgrade && a.name == "storage";
    const bool spaceGroup = upgrade && a.name == "emptyspace";
    std::vector<engine::Node*> slots, spots;
    // Slots and spots keep the layout's order, which later decides which station becomes
    // ItemtoOpen1 and which spot goes to s1.
    for (size_t i = 0; i < a.stations.size(); ++i) slots.push_back(BuildStation(n, a.stations[i], twoSlot)->node());
    for (const auto& s : a.sources) BuildSource(n, s);
    for (const auto& s : a.storage) spots.push_back(BuildStorage(n, s, storageGroup)->node());
    for (const auto& s : a.emptySpaces) spots.push_back(BuildEmptySpace(n, s, spaceGroup)->node());
    if (!upgrade) return;

    // A food upgrade changes the id of the one source or station it sits on; others sit on the appliance.
    engine::Node* host = n;
    // A sum of 1 means exactly one station or one source. BuildSource has just appended that
    // source, so back() belongs to this appliance. With two or more parts the host stays the
    // appliance node.
    if (*a.upgrade == ItemType::Food && a.stations.size() + a.sources.size() == 1)
      host = (a.sources.empty() ? slots.front() : out_.sources.back()->node());
    // The picture that changes with the level: the place's own for a food upgrade, else the appliance's.
    ImagestoUpdate pictures{a.levelPictures, host->GetComponent<engine::Image>()};
    // Without pictures in the layout, names are made from the appliance's name: "grill" gives
    // "grillL1" to "grillL4".
    if (pictures.updateSprites.empty())
      for (int l = 1; l <= kMaxUpgradeLevels; ++l) pictures.updateSprites.push_back(a.name + "L" + std::to_string(l));
    // The bare appliance node carries no Image, so ItemImage has nothing to point to until this
    // branch makes one. For a food upgrade on a single part, the picture MakePlace put there is
    // used instead.
    if (host == n) {
      // The appliance itself (the range under both hobs, the counter under the storage spots) stands
      // behind its slots, so what they hold and their timers stay in sight.
      engine::Node* picture = AddChild(n, "Picture", {0, 0, -1});
      picture->overrideSorting = true;
      picture->sortingOrder = kApplianceOrder;
      pictures.ItemImage = AddImage(picture, pictures.updateSprites.front());
      pictures.ItemImage->SetNativeSize();
      pictures.ItemImage->raycastTarget = false;
    }
    // The marker starts hidden, and CheckUpdate holds it in recommended. It carries its own
    // button, so a tap on it goes to OnRecommendedClick.
    engine::Node* marker = AddChild(host, "Recommended", {0, 110, 0}, false);
    AddImage(marker, "recommended");
    marker->AddComponent<scaleScript>();
    auto* check = host->AddComponent<CheckUpdate>();
    check->itemUpdateType = *a.upgrade;
    check->name = a.name;
    check->isUpdateAble = a.isUpdateAble;
    check->imagesToUpdate.push_back(pictures);
    for (int l = 0; l <= kMaxUpgradeLevels; ++l) check->shopPanelSprite.push_back(a.name + "L" + std::to_string(l + 1));
    check->recommended = marker;
    marker->AddComponent<engine::Button>()->onClick.AddListener([check] { check->OnRecommendedClick(); });
    // CheckUpdate has room for two slots, so these appliances should have no more than two
    // stations. With fewer, the missing slot is null.
    if (twoSlot) {
      check->ItemtoOpen1 = !slots.empty() ? slots[0] : nullptr;
      check->ItemtoOpen2 = slots.size() > 1 ? slots[1] : nullptr;
      for (size_t i = 0; i < slots.size(); ++i) {
        // The lid is a child of the appliance and not of the slot, so it can show while the slot
        // beneath is inactive; it copies the slot's position to cover it.
        engine::Image* lid = AddImage(AddChild(n, "Lid" + std::to_string(i + 1), slots[i]->localPosition), "lid");
        lid->raycastTarget = false;
        (i == 0 ? check->Lid1 : check->Lid2) = lid;
      }
    }
    // Pointers to the four members let the spots be assigned by index, storage spots before empty
    // spaces. Members without a spot keep their value, and a fifth spot would not be linked.
    engine::Node** s[] = {&check->s1, &check->s2, &check->s3, &check->s4};
    for (size_t i = 0; i < spots.size() && i < 4; ++i) *s[i] = spots[i];
    out_.upgrades.push_back(check);
    // Must follow the picture's creation, since the picture is one of the parts being arranged.
    if (a.levelLayout && pictures.ItemImage) ArrangeByLevel(n, pictures.ItemImage->node(), *a.levelLayout);
  }

  // The parts that move with the owned level: the appliance's picture, a drink's fill, and the cups
  // (waiting items) of its first source over places of their own.
  void ArrangeByLevel(engine::Node* appliance, engine::Node* picture, const LevelArrangementLayout& l) {
    using Kind = LevelArrangementLayout::Kind;
    // Only the first source is considered. An appliance without one still gets its picture
    // arranged, with no fill and empty cup lists.
    MainFoodItem* source = appliance->GetComponentInChildren<MainFoodItem>(true);
    engine::Node* fill = source && source->JuiceFiledImage ? source->JuiceFiledImage->node() : nullptr;
    std::vector<engine::Node*> cups, cupPlaces;
    if (source)
      for (size_t i = 0; i < source->points.size(); ++i) {
        cups.push_back(source->points[i]);
        // Each cup gets a separate node that records its starting position, so a cup and its place
        // can be moved independently. Both lists share the same index.
        cupPlaces.push_back(AddChild(source->node(), "CupPlace" + std::to_string(i), source->points[i]->localPosition));
      }
    switch (l.kind) {
      case Kind::CoffeeMachine: {
        auto* c = appliance->AddComponent<CoffeMachineAdjustment>();
        c->machine = picture;
        // This is null when the source has no drink fill; the juicer below leaves a missing fill
        // out of its list instead.
        c->machineUpper = fill;
        c->MachinePos = l.positions;
        c->Cups = cups;
        c->CupsPoistions = cupPlaces;
        break;
      }
      case Kind::IceCreamMaker: {
        auto* c = appliance->AddComponent<IceCreamMakerAdjustment>();
        c->machine = picture;
        c->MachinePos = l.positions;
        c->Cups = cups;
        c->CupsPoistions = cupPlaces;
        break;
      }
      case Kind::Juicer: {
        auto* c = appliance->AddComponent<JuicerAdjustment>();
        c->top = {picture};
        if (fill) c->top.push_back(fill);
        c->TopPos = l.positions;
        c->ApplianceNo = l.applianceNo;
        break;
      }
      case Kind::PancakeMaker:
        // This component sits on the picture itself, while the other kinds put theirs on the
        // appliance node.
        picture->AddComponent<pancakePosAdjustment>()->positions = l.positions;
        break;
    }
  }

  // Turns ids from the layout into pointers once all appliances are built, so a station may refer
  // to storage on a later one. An id that matches nothing makes at() throw std::out_of_range, so a
  // misspelt id stops the build.
  void LinkReferences() {
    for (auto [station, s] : stationLayouts_)
      for (const auto& id : s->storagePlaces) station->storagePlaces.push_back(storageById_.at(id));
    for (auto [source, s] : sourceLayouts_)
      for (const auto& id : s->itemProcessingUnit) source->itemProcessingUnit.push_back(stationsById_.at(id));
  }

  // The chef and the assistant are independent: a layout may have either, both or neither. An
  // unknown id in chefStoves throws, as in LinkReferences.
  void BuildCooks() {
    if (!layout_.chefStoves.empty()) {
      // The stoves find the chef above them: on their appliance when they share one, else on the kitchen.
      std::vector<ItemsProcessingScript*> stoves;
      for (const auto& id : layout_.chefStoves) stoves.push_back(stationsById_.at(id));
      // Stoves on one appliance share its node as parent. For stoves on A, B and A, the host
      // starts as A, becomes the root at B and stays the root, because no station hangs directly
      // under it.
      engine::Node* host = stoves.front()->node()->parent();
      for (auto* s : stoves)
        if (s->node()->parent() != host) host = out_.root;
      auto* chef = host->AddComponent<SetShafeAnimation>();
      engine::Node* figure = out_.root->CreateChild("Chef");
      figure->SetPosition(layout_.chefPosition);
      figure->SetAsFirstSibling();  // stands behind the stoves: their timers and smoke show in front
      chef->sG = figure->AddComponent<engine::SkeletonAnimation>();
      chef->stove = stoves;
    }
    if (layout_.assistantCook) {
      // The script sits on the kitchen root, while its figure is a child node of its own.
      auto* helper = out_.root->AddComponent<SetHelperAnimation>();
      engine::Node* figure = out_.root->CreateChild("AssistantCook");
      figure->SetPosition(layout_.assistantPosition);
      helper->sG = figure->AddComponent<engine::SkeletonAnimation>();
      // Stations are recognised by name, not id. Where two share a name, the last one visited
      // wins, and the visiting order is not the layout's.
      for (auto [station, s] : stationLayouts_) {
        if (station->name == "cheese") helper->cheesePos = s->position;
        if (station->name == "bacon") helper->baconPos = s->position;
        if (station->name == "lattuce") helper->lattucePos = s->position;
        // BuildAppliance puts the CheckUpdate either on the station or on the appliance above it,
        // hence the search through the parents. Without an upgrade, helper->cheese is left as it
        // was.
        if (station->name == "cheese")
          if (auto* check = station->node()->GetComponentInParent<CheckUpdate>()) helper->cheese = check;
      }
    }
  }

  const KitchenLayout& layout_;
  KitchenScene& out_;
  const Restorentshop* shop_ = nullptr;
  std::map<std::string, PointScript*> placesById_;
  std::map<std::string, ItemsProcessingScript*> stationsById_;
  std::map<std::string, StorageLocationsScript*> storageById_;
  // Keyed by pointer, so a loop over this map or the next does not follow the layout's order.
  // Nothing that depends on that order should be built from them.
  std::map<ItemsProcessingScript*, const StationLayout*> stationLayouts_;
  std::map<MainFoodItem*, const SourceLayout*> sourceLayouts_;
};
}  // namespace

// Compares node names, which MakePlace takes from the layout ids. Places are searched before
// seats, so a place wins over a seat with the same id; null means no match.
PointScript* KitchenScene::Place(std::string_view id) const {
  for (const auto* list : {&places, &seats})
    for (PointScript* p : *list)
      if (p->node()->name() == id) return p;
  return nullptr;
}

// The set removes duplicates between appliances and leaves the result sorted. A null shop is
// accepted: levelled foods then get only their "L1" ids.
std::vector<std::string> CarriableIds(const KitchenLayout& layout, const Restorentshop* shop) {
  std::set<std::string> ids;
  for (const auto& a : layout.appliances) {
    // A food record that the shop does not level (fruit cups) keeps its plain id.
    const bool foodLevels =
        a.upgrade == ItemType::Food && a.isUpdateAble && (!shop || RecordIsUpdateAble(a.name, *shop));
    for (const auto& s : a.sources) {
      const FoodItems* product =
          a.upgrade == ItemType::Applinces && shop ? UpgradeableFoodOf(s.ItemId, *shop) : nullptr;
      // At most one of the two holds, as foodLevels needs a food upgrade and product an appliance
      // upgrade. Either way the levelled ids replace the plain ItemId instead of joining it.
      if (foodLevels || product)
        for (const auto& id : LevelSuffixes(product ? product->itemName : a.name, shop)) ids.insert(id);
      else
        ids.insert(s.ItemId);
    }
    for (const auto& s : a.stations) {
      // A station normally makes an accepted id plus its AddId. When the food itself has levels,
      // one suffix per level replaces AddId.
      std::vector<std::string> suffixes{s.AddId};
      if (foodLevels) {
        suffixes.clear();
        for (const auto& level : LevelSuffixes(a.name, shop))
          suffixes.push_back("+" + level + (IsCookable(a.name, shop) ? "cooked" : ""));
      }
      if (!s.CurrntItemID.empty()) ids.insert(s.CurrntItemID);
      for (const auto& accepted : s.OpprationOnId) {
        ids.insert(accepted);
        // Say the station accepts "plate", can burn, and its cookable food "bacon" has two levels.
        // The ids are "plate", "plate+baconL1cooked", "plate+baconL2cooked" and the last two again
        // with "Burned" added: five in all.
        for (const auto& suffix : suffixes) {
          ids.insert(accepted + suffix);
          if (s.isBurnAble) ids.insert(accepted + suffix + "Burned");
        }
      }
    }
    for (const auto& s : a.storage) ids.insert(s.DealWithIds.begin(), s.DealWithIds.end());
  }
  return {ids.begin(), ids.end()};
}

// With a parent given, everything is built straight into it and no "Kitchen" node is made.
// Returning the scene by value is fine because the tap handlers capture the waiter and the
// scripts, not the KitchenScene.
KitchenScene BuildKitchen(engine::Scene& scene, const KitchenLayout& layout, engine::Node* parent) {
  KitchenScene kitchen;
  kitchen.root = parent ? parent : scene.CreateNode("Kitchen");
  Builder(layout, kitchen).Build();
  return kitchen;
}

KitchenBuildResult AddKitchen(engine::Scene& scene, int restaurant, engine::Node* parent) {
  KitchenLayoutResult loaded = LoadKitchenLayout(restaurant);
  // Stops before any node is created, so a failed load leaves the scene as it was. The error is
  // both logged and returned to the caller.
  if (!loaded.layout) {
    engine::Debug::LogError("Kitchen: " + loaded.error);
    return {std::nullopt, loaded.error};
  }
  return {BuildKitchen(scene, *loaded.layout, parent), ""};
}
