// CCursorList: a doubly linked list of untyped data pointers with one built-in
// cursor, walked with Rewind / Next / GetAtCursor. The list owns its nodes;
// whether it frees the data depends on the call (RemoveAll leaves the data,
// DeleteAll hands each pointer to the list's deleter).
#pragma once

class CCursorList {
 public:
  // Frees one data pointer; given by the derived list that owns its data.
  typedef void (*DataDeleter)(void* data);

  explicit CCursorList(DataDeleter deleter = nullptr) : deleteData(deleter) {}
  ~CCursorList() { RemoveAll(); }
  CCursorList(const CCursorList&) = delete;
  CCursorList& operator=(const CCursorList&) = delete;

  // Cursor := first node; 1 when the list is not empty.
  int Rewind();
  // Without a cursor 0; otherwise cursor := its next node, 1 while on a node.
  int Next();
  int HasCursor() const { return cursor != nullptr; }
  void* GetAtCursor() const;
  // Adds a node at the end; in an empty list it also becomes the cursor.
  // 0 (list unchanged) when no node can be allocated.
  int Append(void* data);
  // Unlinks and frees the cursor's node (not its data); the cursor moves to
  // the node that followed. 0 without a cursor.
  int RemoveAtCursor();
  // Removes the first node holding data; the cursor ends on the node after
  // it. 0 (cursor none) when no node holds it.
  int Remove(void* data);
  // Frees every node, not the data.
  void RemoveAll();
  // Frees every node's data with the deleter (none: the data is left), then
  // every node.
  void DeleteAll();
  int IsEmpty() const { return first == nullptr; }

 private:
  struct Node {
    Node* next;
    Node* previous;
    void* data;
  };

  Node* first = nullptr;
  Node* last = nullptr;
  Node* cursor = nullptr;
  DataDeleter deleteData;
};

// The deleter of a list whose data are heap objects of type T.
template <class T>
void DeleteListData(void* data) {
  delete static_cast<T*>(data);
}
