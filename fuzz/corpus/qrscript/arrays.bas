Option Explicit
Dim n, arr()
Const k = 3
Function main()
  Dim i
  ReDim arr(k)
  For i = 0 To UBound(arr)
    arr(i) = i * i
  Next
  ReDim Preserve arr(5)
  For Each i In arr
    n = n + i
  Next
  main = Join(arr, ";") & "|" & n
End Function
