/*
 * Links and unlinks heap nodes while keeping first, last and cursor in step. Remove searches with
 * the list's own cursor, so the caller's position is lost even when nothing matches. DeleteAll
 * hands out the data before RemoveAll frees the nodes that point to it.
 */
#include "shell/record/pointer_list.h"

#include <new>

int CCursorList::Rewind() {
  cursor = first;
  return first ? 1 : 0;
}

int CCursorList::Next() {
  if (!cursor) return 0;
  cursor = cursor->next;
  return cursor ? 1 : 0;
}

void* CCursorList::GetAtCursor() const { return cursor ? cursor->data : nullptr; }

int CCursorList::Append(void* data) {
  Node* node = new (std::nothrow) Node{nullptr, last, data};
  if (!node) return 0;
  if (last) {
    last->next = node;
  } else {
    first = node;
    cursor = node;
  }
  last = node;
  return 1;
}

int CCursorList::RemoveAtCursor() {
  Node* node = cursor;
  if (!node) return 0;
  if (node->previous) {
    node->previous->next = node->next;
  } else {
    first = node->next;
  }
  if (node->next) {
    node->next->previous = node->previous;
  } else {
    last = node->previous;
  }
  // Must be read before the delete; after the last node it is null.
  cursor = node->next;
  delete node;
  return 1;
}

int CCursorList::Remove(void* data) {
  for (Rewind(); cursor; Next()) {
    if (cursor->data == data) return RemoveAtCursor();
  }
  return 0;
}

void CCursorList::RemoveAll() {
  while (first) {
    Node* next = first->next;
    delete first;
    first = next;
  }
  last = nullptr;
  cursor = nullptr;
}

void CCursorList::DeleteAll() {
  if (deleteData) {
    // The deleter must leave this list alone: node->next is read after it returns.
    for (Node* node = first; node; node = node->next) deleteData(node->data);
  }
  RemoveAll();
}
