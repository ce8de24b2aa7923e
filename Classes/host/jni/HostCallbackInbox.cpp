/*
 * Brings host callbacks from other threads to the main thread. Each one is added to a
 * mutex-guarded record, and the first to arrive posts a delivery that later ones share. The
 * delivery empties the record under the lock, then calls GameUtils without it. Deliveries are
 * numbered, so one that is out of date or was dropped cannot disturb its successor. Callbacks
 * already on the main thread skip the record, and so can overtake amounts still waiting.
 */
#include "host/jni/HostCallbackInbox.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

#include "engine/director/MainThread.h"
#include "host/GameUtils.h"

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// The limit is compared before adding, because signed overflow is undefined. Subtracting the
// amount from the limit of the same sign cannot itself overflow.
std::int64_t saturatingAdd(std::int64_t sum, int amount) {
    if (amount > 0 && sum > kInt64Max - amount) {
        return kInt64Max;
    }
    if (amount < 0 && sum < kInt64Min - amount) {
        return kInt64Min;
    }
    return sum + amount;
}

// Takes an int's worth of `sum` out of it.
int takeIntFrom(std::int64_t& sum) {
    // A sum of 3000000000 gives 2147483647 now and leaves 852516353 for the next delivery.
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    const std::int64_t part = sum < low ? low : (sum > high ? high : sum);
    sum -= part;
    return static_cast<int>(part);
}

// The arrival flags are separate from the sums because grants of 5 and -5 add up to 0 and are
// still delivered, as a grant of 0.
struct Kept {
    bool coinsArrived = false;
    bool boostersArrived = false;
    bool adsFinished = false;
    std::int64_t coins = 0;
    std::int64_t boosters = 0;

    bool any() const { return coinsArrived || boostersArrived || adsFinished; }
};

struct Handover {
    bool coins = false;
    bool boosters = false;
    bool adsFinished = false;
    int coinAmount = 0;
    int boosterAmount = 0;
};

class Inbox {
  public:
    // The change runs with the lock held, so it must not call back into the inbox: the mutex is
    // not recursive.
    void keep(const std::function<void(Kept&)>& change) {
        std::lock_guard<std::mutex> lock(m_mutex);
        change(m_kept);
        if (!m_deliveryPosted) {
            postDelivery();
        }
    }

    // Runs on the main thread, as the posted delivery numbered `delivery`.
    void deliver(std::uint64_t delivery) {
        Handover now;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Only the latest posted delivery may empty the record.
            if (!m_deliveryPosted || delivery != m_lastDelivery) {
                return;
            }
            now.coins = m_kept.coinsArrived;
            now.coinAmount = takeIntFrom(m_kept.coins);
            m_kept.coinsArrived = m_kept.coins != 0;
            now.boosters = m_kept.boostersArrived;
            now.boosterAmount = takeIntFrom(m_kept.boosters);
            m_kept.boostersArrived = m_kept.boosters != 0;
            now.adsFinished = m_kept.adsFinished;
            m_kept.adsFinished = false;
            // Cleared before the test below, since postDelivery sets it again when a remainder
            // needs another delivery.
            m_deliveryPosted = false;
            if (m_kept.any()) {  // the part of a sum beyond an int
                postDelivery();
            }
        }
        // The lock is released by now, so a listener may take its time or cause further host
        // callbacks without blocking on it.
        GameUtils* utils = GameUtils::getInstance();
        if (now.coins) {
            utils->onCoinBonus(now.coinAmount);
        }
        if (now.boosters) {
            utils->onBoosterBonus(now.boosterAmount);
        }
        if (now.adsFinished) {
            utils->onShowAdsFinished();
        }
    }

    // The delivery numbered `delivery` was dropped without running.
    void dropped(std::uint64_t delivery) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The number is compared so that an old ticket going late does not erase what a newer
        // delivery is to bring. When it matches, the waiting amounts are discarded and the next
        // callback posts afresh.
        if (m_deliveryPosted && delivery == m_lastDelivery) {
            m_kept = Kept{};
            m_deliveryPosted = false;
        }
    }

  private:
    // The caller holds m_mutex, which guards the flag and the number changed here.
    void postDelivery();

    std::mutex m_mutex;
    Kept m_kept;
    bool m_deliveryPosted = false;
    std::uint64_t m_lastDelivery = 0;
};

Inbox& inbox() {
    static Inbox* instance = new Inbox();  // never destroyed: hosts may call back at exit
    return *instance;
}

// The posted delivery; the last copy of it to go tells the inbox when it never ran.
struct Ticket {
    explicit Ticket(std::uint64_t number) : delivery(number) {}
    // Not copyable, so each delivery number has one ticket and one destructor call.
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket() {
        if (!ran) {
            inbox().dropped(delivery);
        }
    }
    const std::uint64_t delivery;
    bool ran = false;
};

void Inbox::postDelivery() {
    m_deliveryPosted = true;
    // Shared, because copies of the posted function must refer to the same ticket.
    auto ticket = std::make_shared<Ticket>(++m_lastDelivery);
    engine::MainThread::post([ticket] {
        // Set before delivering, so that the destructor does not report the delivery as dropped.
        ticket->ran = true;
        inbox().deliver(ticket->delivery);
    });
}

// A callback on the main thread is delivered at once; any other is kept through `keep`.
template <class DeliverNow, class Keep>
void arrive(DeliverNow deliverNow, Keep keep) {
    if (engine::MainThread::isCurrent()) {
        deliverNow(GameUtils::getInstance());
    } else {
        inbox().keep(keep);
    }
}

}  // namespace

void HostCallbackInbox::addCoins(int coins) {
    arrive([coins](GameUtils* utils) { utils->onCoinBonus(coins); },
           [coins](Kept& kept) {
               kept.coinsArrived = true;
               kept.coins = saturatingAdd(kept.coins, coins);
           });
}

void HostCallbackInbox::addBoosters(int boosters) {
    arrive([boosters](GameUtils* utils) { utils->onBoosterBonus(boosters); },
           [boosters](Kept& kept) {
               kept.boostersArrived = true;
               kept.boosters = saturatingAdd(kept.boosters, boosters);
           });
}

// Several notices waiting together merge into one call, as a flag holds no count.
void HostCallbackInbox::adsFinished() {
    arrive([](GameUtils* utils) { utils->onShowAdsFinished(); },
           [](Kept& kept) { kept.adsFinished = true; });
}
