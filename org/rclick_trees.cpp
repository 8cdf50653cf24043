/*
 * Holds the installed trees behind a lock and hands out shared ownership, so a caller's copy stays
 * valid after the trees are replaced or removed.
 */
#include "org/rclick_trees.h"

#include "common/upward_hooks.h"

#include <mutex>

namespace {

std::mutex g_treesLock;
std::shared_ptr<IRClickMenuTrees> g_trees;

}  // namespace

void SetRClickMenuTrees(std::shared_ptr<IRClickMenuTrees> trees) {
  std::lock_guard<std::mutex> hold(g_treesLock);
  g_trees = std::move(trees);
}

std::shared_ptr<IRClickMenuTrees> GetRClickMenuTrees() {
  std::lock_guard<std::mutex> hold(g_treesLock);
  return g_trees;
}

QV_UPWARD_HOOK("RClickMenuTrees", [] { return GetRClickMenuTrees() != nullptr; });
