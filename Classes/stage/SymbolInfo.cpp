/*
 * Fills a symbol's pay multipliers in call order, so the first value set becomes slot 0.
 */
#include "stage/SymbolInfo.h"

#include "engine/base/Log.h"

bool SymbolInfo::init() {
    if (!Node::init()) {
        return false;
    }
    m_replaceIdx = -1;  // no replacement picture chosen
    return true;
}

void SymbolInfo::setScoreInfo(float value) {
    if (m_scoreCount >= kScoreSlots) {
        engine::logWarning("SymbolInfo %s: score slots full, value %f dropped", m_szName.c_str(),
                           static_cast<double>(value));
        return;
    }
    m_score[m_scoreCount] = value;
    ++m_scoreCount;
}

float SymbolInfo::returnScoreInfo(int i) const {
    // The bound is the capacity, not the count, so a slot not yet filled reads 0.0.
    if (i < 0 || i >= kScoreSlots) {
        return 4.0f;
    }
    return m_score[i];
}
