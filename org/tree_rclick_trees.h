#pragma once
// The right-click rules' view of the users page's two trees: the chart and the buddy
// list found through their registered window handles, so the rules see whichever
// trees exist at the moment they ask (none before the users page is made).
#include <memory>

#include "org/rclick_trees.h"

std::shared_ptr<IRClickMenuTrees> MakeRegisteredTreesForRClickMenus();
