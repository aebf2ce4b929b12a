// The grid as a screen reader reads it: an accessible table whose children are the data cells,
// each named «строка R, столбец C: значение» in the data's own numbering, the focused cell the
// table's focus. The object asks the window each time, so one a reader keeps after the window
// is gone only answers that it is gone.
#include <oleacc.h>

#include <string>

#include "platform/win32/Win32GridImpl.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

// Each method keeps one order: check the out pointer, fetch the grid through Grid(), then decode
// the child with IsSelf and CellOf. Keep it, because the reader may still hold this object after
// the window is destroyed. The object stores only the window handle, no pointer to the grid, and
// lives by its reference count.
class GridAccessible final : public IAccessible {
 public:
  explicit GridAccessible(HWND window) : window_(window) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer answers for all
    // three ids.
    if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      // The caller receives a reference of its own and must release it.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because refs_ is gone once the object has deleted itself.
    const long left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: none; readers call the methods themselves.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (Grid() == nullptr) return CO_E_OBJNOTCONNECTED;
    // The parent is the standard object for the same window's frame, which the system supplies;
    // this class answers only for the client area inside it.
    return ::AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(parent));
  }
  // The fixed row and column are not counted: a grid of 4 columns and 11 rows has 3 * 10 = 30
  // children.
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    const Win32Grid::Impl* grid = Grid();
    if (grid == nullptr) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<long>(DataCols(*grid)) * DataRows(*grid);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
    // The cells are simple children: the table answers for them.
    if (child != nullptr) *child = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    const Win32Grid::Impl* grid = Grid();
    if (grid == nullptr) return CO_E_OBJNOTCONNECTED;
    int col = 0;
    int row = 0;
    // The table itself has no name here: the out value stays null and S_FALSE says so. Only the
    // cells are named.
    if (IsSelf(child)) return S_FALSE;
    if (!CellOf(*grid, child, col, row)) return E_INVALIDARG;
    const std::wstring value = ToWide(grid->grid.At(row, col).view());
    // An empty cell is spoken as «пусто», so that the name doesn't end at the colon: «строка 2,
    // столбец 3: пусто».
    const std::wstring text = L"строка " + std::to_wstring(row) + L", столбец " +
                              std::to_wstring(col) + L": " + (value.empty() ? L"пусто" : value);
    *name = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  // Gives the cell's bare text, without the row and column that get_accName puts before it. An
  // empty cell gives an empty string with S_OK, not a null, so a null after the allocation means
  // only that memory ran out.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    const Win32Grid::Impl* grid = Grid();
    if (grid == nullptr) return CO_E_OBJNOTCONNECTED;
    int col = 0;
    int row = 0;
    if (IsSelf(child)) return S_FALSE;
    if (!CellOf(*grid, child, col, row)) return E_INVALIDARG;
    const std::wstring text = ToWide(grid->grid.At(row, col).view());
    *value = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override {
    return Nothing(text);
  }
  // The role needs neither the window nor a valid cell number: whatever is not the table itself is
  // called a cell.
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = IsSelf(child) ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    const Win32Grid::Impl* grid = Grid();
    if (grid == nullptr) return CO_E_OBJNOTCONNECTED;
    state->vt = VT_I4;
    // Only the grid's own window counts. While the cell editor is open the focus belongs to the
    // edit control, so neither the table nor a cell is reported as focused.
    const bool focused = ::GetFocus() == window_;
    if (IsSelf(child)) {
      state->lVal = STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
      return S_OK;
    }
    int col = 0;
    int row = 0;
    if (!CellOf(*grid, child, col, row)) return E_INVALIDARG;
    long flags = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // IsSelected covers the whole marked rectangle, while the focused flag below goes to a single
    // cell, the one at grid->col and grid->row.
    if (grid->IsSelected(col, row)) flags |= STATE_SYSTEM_SELECTED;
    if (focused && col == grid->col && row == grid->row) flags |= STATE_SYSTEM_FOCUSED;
    state->lVal = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* text) override { return Nothing(text); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* text) override {
    return Nothing(text);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    const Win32Grid::Impl* grid = Grid();
    if (grid == nullptr) return CO_E_OBJNOTCONNECTED;
    // Without the focus in the grid's window the answer is an empty variant and S_FALSE, matching
    // the flags of get_accState.
    if (::GetFocus() != window_) {
      focus->vt = VT_EMPTY;
      return S_FALSE;
    }
    focus->vt = VT_I4;
    focus->lVal = ChildOf(*grid, grid->col, grid->row);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection == nullptr) return E_POINTER;
    selection->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* text) override {
    return Nothing(text);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
      return E_POINTER;
    }
    const Win32Grid::Impl* grid = Grid();
    if (grid == nullptr) return CO_E_OBJNOTCONNECTED;
    // Both branches fill the rectangle in client coordinates. It is then mapped to the screen as
    // two points, and width and height are taken from the mapped corners.
    RECT rect{};
    if (IsSelf(child)) {
      rect = grid->Client();
    } else {
      int col = 0;
      int row = 0;
      if (!CellOf(*grid, child, col, row)) return E_INVALIDARG;
      rect = grid->CellRect(col, row);
    }
    ::MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (end != nullptr) end->vt = VT_EMPTY;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (child == nullptr) return E_POINTER;
    const Win32Grid::Impl* grid = Grid();
    if (grid == nullptr) return CO_E_OBJNOTCONNECTED;
    // The reader passes screen coordinates, while HitTest works in those of the window.
    POINT point{x, y};
    ::ScreenToClient(window_, &point);
    int col = 0;
    int row = 0;
    child->vt = VT_I4;
    // Header cells and places with no cell count as the table itself, since only data cells, from
    // row 1 and column 1, have child numbers.
    child->lVal = grid->HitTest(point.x, point.y, col, row) && col >= 1 && row >= 1
                      ? ChildOf(*grid, col, row)
                      : CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  const Win32Grid::Impl* Grid() const {
    // The handle is checked on each call before the window's user data is read as the grid's
    // state. Callers treat a null from here as a lost connection, so none may use the result
    // untested.
    if (!::IsWindow(window_)) return nullptr;
    return reinterpret_cast<const Win32Grid::Impl*>(::GetWindowLongPtrW(window_, GWLP_USERDATA));
  }
  // One column is the fixed one. The floor of 0 keeps a grid without columns from giving a
  // negative count; DataRows does the same for rows.
  static int DataCols(const Win32Grid::Impl& grid) { return std::max(grid.grid.ColCount() - 1, 0); }
  static int DataRows(const Win32Grid::Impl& grid) { return std::max(grid.grid.RowCount() - 1, 0); }
  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }
  // Children count from 1, row by row.
  static long ChildOf(const Win32Grid::Impl& grid, int col, int row) {
    // With 3 data columns, row 2 and column 3 give (2 - 1) * 3 + 3 = 6. CellOf is the inverse, and
    // the two must change together.
    return static_cast<long>(row - 1) * DataCols(grid) + col;
  }
  // Turns a child number back into a cell: with 3 data columns, child 6 has index 5, so row 5 / 3
  // + 1 = 2 and column 5 % 3 + 1 = 3. On false, col and row may already hold a cell outside the
  // grid and must not be used.
  static bool CellOf(const Win32Grid::Impl& grid, const VARIANT& child, int& col, int& row) {
    const int cols = DataCols(grid);
    // The test for no columns must come before the division below.
    if (child.vt != VT_I4 || child.lVal < 1 || cols == 0) return false;
    const long index = child.lVal - 1;
    row = static_cast<int>(index / cols) + 1;
    col = static_cast<int>(index % cols) + 1;
    // The remainder keeps the column in range by itself, so only the row can run past the end.
    return row <= DataRows(grid);
  }
  // The shared answer for text properties the grid doesn't have: a null string and S_FALSE.
  static HRESULT Nothing(BSTR* text) {
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    return S_FALSE;
  }

  HWND window_;
  // The count starts at 1 for the creator, which gives that reference up in AccessibleObject.
  long refs_ = 1;
};

}  // namespace

LRESULT Win32Grid::Impl::AccessibleObject(WPARAM wParam, LPARAM lParam) {
  // Only the client area is answered here; requests for other objects go to the system. Both sides
  // are narrowed to long because the id is a negative 32-bit value that may arrive in a 64-bit
  // lParam without its sign extended.
  if (static_cast<long>(lParam) != static_cast<long>(OBJID_CLIENT)) {
    return ::DefWindowProcW(hwnd, WM_GETOBJECT, wParam, lParam);
  }
  auto* object = new GridAccessible(hwnd);
  const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), wParam, object);
  // LresultFromObject takes the references it needs, so the creator's own is dropped. If the call
  // failed, this Release deletes the object.
  object->Release();
  return result;
}

}  // namespace platform
