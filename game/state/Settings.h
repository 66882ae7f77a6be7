#pragma once
// The workshop's shared state for one scene, on the object named "Settings": coins and the palette price,
// the language, the current palette and order, the last painted texture, the catalogues of palettes, toys,
// orders and client photos, and the workbench anchor. Its creation step runs before every other one of
// its scene and loads the persistent values (see Awake).
//
// Stored values never stop the start-up: a key that is missing or damaged (SaveStore.h) takes its default
// on its own, so a damaged "Language" or "palleteCost" leaves the coins as they are, and a value that
// cannot be written is an error line in the log.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Order.h"
#include "game/common/Pallete.h"
#include "game/state/Languages.h"

namespace engine {
class AudioSource;
}
namespace game {
class SaveStore;
}

class Settings : public engine::Component {
public:
    using Languages = ::Languages;

    // The balance and the palette price of a first start, and what every palette bought adds to the price.
    // A missing or damaged "coins" starts again at kStartCoins; a missing or damaged "palleteCost" is the
    // price of the palettes owned: kStartPalleteCost plus kPalleteCostRise for each one of `palletes`
    // bought, so that losing the price never sells the next palette cheap.
    static constexpr int kStartCoins = 150;
    static constexpr int kStartPalleteCost = 50;
    static constexpr int kPalleteCostRise = 50;

    Languages language = Languages::English;
    int coins = 0;
    int palleteCost = 0;
    std::shared_ptr<engine::Texture> lastPaintedTexture;
    std::vector<engine::Ref<engine::GameObject>> palletes;
    std::vector<std::shared_ptr<const engine::Prefab>> toys;
    std::vector<engine::Ref<engine::GameObject>> orders;
    std::vector<std::shared_ptr<engine::Sprite>> clientPhotos;
    engine::Ref<engine::GameObject> modelPosition;
    std::shared_ptr<const engine::Prefab> toyEffect;
    std::shared_ptr<engine::Texture> defaultTexture;
    std::vector<engine::Ref<engine::AudioSource>> audioEffects;  // share one volume
    engine::Ref<engine::AudioSource> music;

    // Start-up: language, advertising service, toys 7-9 owned, anchor, frame rate, stored volumes, coins
    // and palette price (each missing one takes its default above, and both are then saved), current
    // palette, advertising state to the log.
    void Awake() override;

    void SetCurentPallete(Pallete* pallete) { curentPallete = pallete; }
    Pallete* GetPallete() const { return curentPallete.get(); }
    // Saves "coins", then "palleteCost"; a failed write is an error line and does not stop the other.
    void SaveCoins();
    // Taking an order (re)opens it for payment.
    void SetCurrentOrder(Order* order);
    Order* GetCurrentOrder() const { return currentOrder.get(); }

    // One taken order pays once. Its first grading records what it paid and closes it; taking its toy off
    // the workbench closes it unpaid. A closed order pays nothing more until an order is taken again.
    struct Payment {
        int percent = 0;  // the match graded, 0..100
        int count = 0;    // coins paid
    };
    bool CurrentOrderOpen() const { return currentOrder && orderOpen_; }
    const std::optional<Payment>& CurrentOrderPayment() const { return payment_; }
    void RecordPayment(Payment paid);
    void CloseCurrentOrder() { orderOpen_ = false; }
    // 1 stores Russian, 0 English, anything else nothing; the language shows from the next scene on.
    void ChangeLanguage(int index);
    void ChangeEffectVolume(float input);
    void ChangeMusicVolume(float input);
    // Preferences "sound" <- the first effect source's volume; "music" <- the music source's.
    void SaveEffectVolume();
    // The first effect source's volume (what SaveEffectVolume stores); 1 without effect sources.
    float EffectVolume() const;
    void SaveMusicVolume();

    // The Settings of the scene's object named "Settings"; throws std::runtime_error when there is none.
    static Settings& Of(const engine::Scene& scene);

    static void Describe(engine::TypeBuilder<Settings>& t);

private:
    game::SaveStore& Saves();
    void LoadLanguage();
    void LoadCoins();
    int OwnedPalletesCost();  // the price of the next palette after those owned now
    void SetVolume();
    // The preference `key`, or `fallback` (with a warning) when it holds no finite number.
    float StoredVolume(const char* key, float fallback);

    engine::Ref<Pallete> curentPallete;
    engine::Ref<Order> currentOrder;
    bool orderOpen_ = false;
    std::optional<Payment> payment_;
    std::string gameId = "5873621";
    bool testMode = false;
};
