// The currencies that exist: a tuning model.
#pragma once

#include <limits>
#include <string>

#include "framework/data/DataModelsLoader.h"

namespace VeskEngineCore {

class CurrencyData : public Identifiable {
public:
    /// In the player's language.
    std::string DisplayName() const;
    /// What an amount is divided by when it is shown. Never 0.
    int DisplayDivideBy() const { return _displayDivideBy == 0 ? 1 : _displayDivideBy; }
    bool CanBeNegative() const { return _canBeNegative; }
    bool HasMaxCap() const { return _hasMaxCap; }
    int MaxCap() const { return _hasMaxCap ? _maxCap : std::numeric_limits<int>::max(); }
    const std::string& IconSpritePath() const { return _iconSpritePath; }

    void DescribeFields(engine::Fields& fields);

private:
    std::string _displayNameKey;
    int _displayDivideBy = 0;
    bool _canBeNegative = false;
    bool _hasMaxCap = false;
    int _maxCap = 0;
    std::string _iconSpritePath;
};

class CurrencyDataListModel final : public ListDataModelBase<CurrencyData> {
public:
    CurrencyDataListModel() : ListDataModelBase("CurrencyDataListModel") {}
};

using CurrencyDataListContainer = SingleDataModelContainer<CurrencyDataListModel, "CurrencyDataListContainer">;

}  // namespace VeskEngineCore
